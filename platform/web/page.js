// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts the game in the page, and lets the page play offline once loaded.
'use strict';

// Only once the game runs: the worker fetches every file again to keep it,
// which would otherwise share the line with the page's own first download.
function keepForOffline() {
    if ('serviceWorker' in navigator) {
        navigator.serviceWorker.register('service-worker.js').catch(error =>
            console.warn('Kormeth will not play offline:', error));
    }
}

qtLoad({
    qt: {
        entryFunction: window.kormeth_entry,
        module: window.kormethModule,
        containerElements: [document.getElementById('screen')],
        onLoaded: keepForOffline,
        onExit: exit => console.error('Kormeth stopped', exit),
    },
}).catch(error => console.error('Kormeth did not start:', error));
