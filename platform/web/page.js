// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts the game in the page: shows how much of its code has come, says so
// in words when it cannot start, and lets the page play offline once loaded.
'use strict';

const progress = document.getElementById('progress');

// What the player reads when the game cannot start, by why.
const failureWords = {
    unsupported: '这个浏览器不能运行 WebAssembly，游戏无法启动。请换用新版的浏览器。',
    download: '游戏没能下载完整。请检查网络，然后重试。',
    memory: '内存不足，游戏无法启动。请关掉其他网页，然后重试。',
    start: '游戏没能在这个浏览器里启动。请重试，或者换用新版的浏览器。',
    stopped: '游戏出错，停下了。请重试。',
};
let started = false;

class StartFailure extends Error {
    constructor(reason, cause) {
        super(reason, {cause});
        this.reason = reason;
    }
}

function showFailure(error) {
    if (!document.getElementById('failure').hidden)
        return;
    console.error('Kormeth did not start:', error.cause ?? error);
    const reason = error.reason ?? (error instanceof RangeError ? 'memory' : 'start');
    document.getElementById('failure-words').textContent = failureWords[reason];
    document.getElementById('loading').hidden = true;
    document.getElementById('failure').hidden = false;
    document.getElementById('retry').focus();
}
document.getElementById('retry').addEventListener('click', () => location.reload());

function showReceived(bytes) {
    progress.value = bytes;
    document.getElementById('share').textContent =
        `${Math.floor(100 * Math.min(bytes / progress.max, 1))}%`;
}

// The game's code, compiled as it comes in, counted as it comes: the count
// is of the code itself, whatever the server compressed. It is WebAssembly
// whatever kind the server calls it. A download that ends short, or stops
// coming with the line still open (for the page's stall time: a browser
// itself would wait for minutes), fails at once, whatever the compiler makes
// of the code it was given: one browser's never settles on code cut short.
async function compileGameCode(name) {
    const stallSeconds = Number(progress.dataset.stallSeconds);
    const download = new AbortController();
    let failDownload;
    const downloadFailed = new Promise((resolve, reject) => {
        failDownload = error => reject(new StartFailure('download', error));
    });
    downloadFailed.catch(() => {});
    let stall;
    const watch = () => {
        clearTimeout(stall);
        stall = setTimeout(() => {
            const error = new Error(`no code came for ${stallSeconds} s`);
            failDownload(error);
            download.abort(error);
        }, stallSeconds * 1000);
    };
    watch();
    try {
        let response;
        try {
            response = await fetch(name, {signal: download.signal});
        } catch (error) {
            throw new StartFailure('download', error);
        }
        if (!response.ok)
            throw new StartFailure('download', new Error(`${name}: ${response.status}`));
        let received = 0;
        const counted = response.body.pipeThrough(new TransformStream({
            transform(chunk, controller) {
                received += chunk.byteLength;
                showReceived(received);
                watch();
                controller.enqueue(chunk);
            },
            flush() {
                clearTimeout(stall);
                if (received < progress.max)
                    failDownload(new Error(`${received} of ${progress.max} bytes came`));
            },
        }));
        const code = new Response(counted, {headers: {'Content-Type': 'application/wasm'}});
        const compiled = WebAssembly.compileStreaming
            ? WebAssembly.compileStreaming(code)
            : code.arrayBuffer().then(bytes => WebAssembly.compile(bytes));
        compiled.catch(() => {});
        try {
            return await Promise.race([compiled, downloadFailed]);
        } catch (error) {
            if (error instanceof StartFailure)
                throw error;
            // A line cut short leaves code that does not compile either.
            const whole = received >= progress.max && error instanceof WebAssembly.CompileError;
            throw new StartFailure(whole ? 'start' : 'download', error);
        }
    } finally {
        clearTimeout(stall);
    }
}

// Only once the game runs: the worker fetches every file again to keep it,
// which would otherwise share the line with the page's own first download.
// A worker already in control asks at once whether a new release has come,
// which a browser would otherwise ask only now and then; it is played on the
// next load.
function keepForOffline() {
    if (!('serviceWorker' in navigator))
        return;
    navigator.serviceWorker.register('service-worker.js')
        .then(registration => navigator.serviceWorker.controller && registration.update())
        .catch(error => console.warn('Kormeth will not play offline:', error));
}

// The game draws its first frame in the next animation frame; the words
// give way once it is there. A screen reader hears the window's controls
// from then on: Qt's page makes them heard once its own hidden button is
// pressed, which is done here.
function showGame() {
    started = true;
    requestAnimationFrame(() => requestAnimationFrame(() => {
        document.getElementById('loading').hidden = true;
        document.getElementById('qt-shadow-container')?.shadowRoot
            ?.querySelector('button.hidden-visually-read-by-screen-reader')?.click();
    }));
    keepForOffline();
}

// Asked for at once, while the game's scripts still come; the page's head
// has asked for it already, and this takes that download.
const gameCode = typeof WebAssembly === 'object'
    ? compileGameCode(progress.dataset.code)
    : Promise.reject(new StartFailure('unsupported'));
gameCode.catch(() => {});

// Once every script of the page has run.
document.addEventListener('DOMContentLoaded', async () => {
    try {
        await gameCode;
        if (typeof window.qtLoad !== 'function' || typeof window.kormeth_entry !== 'function')
            throw new StartFailure('download', new Error("the game's scripts did not load"));
        await qtLoad({
            qt: {
                entryFunction: window.kormeth_entry,
                module: gameCode,
                containerElements: [document.getElementById('screen')],
                onLoaded: showGame,
                // A failure to start rejects the load below; this is one later.
                onExit: exit => {
                    if (exit.crashed && started)
                        showFailure(new StartFailure('stopped', new Error(exit.text)));
                },
            },
        });
    } catch (error) {
        showFailure(error);
    }
});
