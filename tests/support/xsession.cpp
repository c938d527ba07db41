// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "xsession.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <thread>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

namespace kormeth::testing {

namespace {

// Finds a process's windows on an X display, reads their properties and the screen's pixels, and
// plays mouse and keyboard input through XTEST, all over one XCB connection. XCB hands out replies
// that the caller must free, so they are held in a ReplyPtr. A window may vanish at any moment, so
// a failed query gives an empty result instead of an exception; only a failed connection throws.
// Input is merely queued by fakeInput, and the public actions end with sync so that the server has
// handled them on return.
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> ReplyPtr<Reply> own(Reply* reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

// A reply, or none where the server answered with an error: a window that
// vanished between two requests is as good as one that never was.
template <typename Reply, typename Cookie>
ReplyPtr<Reply> ask(xcb_connection_t* connection, Cookie cookie,
                    Reply* (*replyOf)(xcb_connection_t*, Cookie, xcb_generic_error_t**))
{
    // XCB hands the error over to the caller, who must free it; it stays null on success, which
    // free accepts.
    xcb_generic_error_t* error = nullptr;
    Reply* reply = replyOf(connection, cookie, &error);
    std::free(error);
    return own(reply);
}

} // namespace

XSession::XSession()
{
    // The first null makes XCB take the display from DISPLAY. xcb_connect reports failure through
    // the connection's error state, not by returning null.
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_) != 0) {
        throw std::runtime_error("cannot connect to the X server named by DISPLAY");
    }
    // The screen data belongs to the connection, so screen_ is valid only until the disconnect.
    screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    requestor_ = xcb_generate_id(connection_);
    // This window is never mapped. It exists so that clipboardText has a window of its own on
    // which the selection's owner can leave the text.
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, requestor_, screen_->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen_->root_visual, 0, nullptr);
    xcb_flush(connection_);
    pidAtom_ = atom("_NET_WM_PID");
    nameAtom_ = atom("_NET_WM_NAME");
}

// Closing the connection also makes the server destroy the requestor window.
XSession::~XSession()
{
    xcb_disconnect(connection_);
}

xcb_window_t XSession::root() const
{
    return screen_->root;
}

int XSession::screenWidth() const
{
    return screen_->width_in_pixels;
}

int XSession::screenHeight() const
{
    return screen_->height_in_pixels;
}

// The 0 asks the server to create the atom if it does not exist yet, so XCB_ATOM_NONE comes back
// only when the request fails.
xcb_atom_t XSession::atom(const char* name) const
{
    auto reply = own(xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

std::vector<TopLevel> XSession::windowsOf(pid_t pid, const std::string& name) const
{
    std::vector<TopLevel> found;
    collectWindows(screen_->root, pid, name, found);
    return found;
}

// Walks the tree depth first. A window without a process id, such as a window manager's frame, is
// searched for windows inside it; one with an id ends the descent there, whether it matches or
// not.
void XSession::collectWindows(xcb_window_t parent, pid_t pid, const std::string& name,
                              std::vector<TopLevel>& found) const
{
    const auto tree = ask(connection_, xcb_query_tree(connection_, parent), &xcb_query_tree_reply);
    if (!tree) {
        return;
    }
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    for (int index = 0; index < count; ++index) {
        const xcb_window_t window = children[index];
        const auto attributes = ask(connection_, xcb_get_window_attributes(connection_, window),
                                    &xcb_get_window_attributes_reply);
        // Nothing below an unmapped window can be viewable, so its whole subtree is skipped.
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) {
            continue;
        }
        const auto property =
            ask(connection_,
                xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1),
                &xcb_get_property_reply);
        // The length is in bytes: 4 is one 32-bit id, and a missing property or one of another
        // type gives 0.
        const bool hasPid = property && xcb_get_property_value_length(property.get()) == 4;
        if (!hasPid) {
            collectWindows(window, pid, name, found);
            continue;
        }
        // The title costs further round trips, so it is fetched only for a matching process and a
        // name that is not empty.
        if (*static_cast<const std::uint32_t*>(xcb_get_property_value(property.get())) !=
                static_cast<std::uint32_t>(pid) ||
            (!name.empty() && title(window) != name)) {
            continue;
        }
        if (const std::optional<TopLevel> area = geometry(window)) {
            found.push_back(*area);
        }
    }
}

// Prefers _NET_WM_NAME and falls back to WM_NAME when that is missing or empty. The bytes are
// returned unconverted, and the limit of 1024 counts 4-byte units, so up to 4096 bytes are read.
std::string XSession::title(xcb_window_t window) const
{
    for (const xcb_atom_t property : {nameAtom_, static_cast<xcb_atom_t>(XCB_ATOM_WM_NAME)}) {
        const auto reply = ask(
            connection_,
            xcb_get_property(connection_, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            &xcb_get_property_reply);
        if (reply && xcb_get_property_value_length(reply.get()) > 0) {
            return std::string(
                static_cast<const char*>(xcb_get_property_value(reply.get())),
                static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
        }
    }
    return {};
}

std::optional<TopLevel> XSession::geometry(xcb_window_t window) const
{
    const auto size =
        ask(connection_, xcb_get_geometry(connection_, window), &xcb_get_geometry_reply);
    // The geometry's own position is relative to the parent, which may be a frame, so the window's
    // corner is translated to root coordinates instead.
    const auto origin =
        ask(connection_, xcb_translate_coordinates(connection_, window, screen_->root, 0, 0),
            &xcb_translate_coordinates_reply);
    if (!size || !origin) {
        return std::nullopt;
    }
    return TopLevel{window, origin->dst_x, origin->dst_y, size->width, size->height};
}

// Reads at most 64 values. The length comes in bytes, so 16 bytes make 4 values; a missing
// property has format 0 and gives an empty list.
std::vector<std::uint32_t> XSession::values(xcb_window_t window, const char* property,
                                            xcb_atom_t type) const
{
    const auto reply =
        ask(connection_, xcb_get_property(connection_, 0, window, atom(property), type, 0, 64),
            &xcb_get_property_reply);
    if (!reply || reply->format != 32) {
        return {};
    }
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<std::uint32_t>(values, values + xcb_get_property_value_length(reply.get()) /
                                                           sizeof(std::uint32_t));
}

// Looks every 20 ms and returns the first window that is large enough in both directions. An empty
// stillWaiting leaves only the deadline to end the wait.
std::optional<TopLevel> XSession::waitForWindow(pid_t pid, const std::string& name, Size atLeast,
                                                double seconds,
                                                const std::function<bool()>& stillWaiting) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline && (!stillWaiting || stillWaiting())) {
        for (const TopLevel& window : windowsOf(pid, name)) {
            if (window.width >= atLeast.width && window.height >= atLeast.height) {
                return window;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

std::optional<TopLevel> XSession::findWindow(pid_t pid, bool largest) const
{
    std::optional<TopLevel> best;
    for (const TopLevel& window : windowsOf(pid)) {
        const long area = static_cast<long>(window.width) * window.height;
        // The comparisons are strict, so of windows with equal area the one found first is kept.
        const bool better =
            !best || (largest ? area > static_cast<long>(best->width) * best->height
                              : area < static_cast<long>(best->width) * best->height);
        if (better) {
            best = window;
        }
    }
    return best;
}

std::vector<std::uint32_t> XSession::pixels(const std::vector<Point>& points) const
{
    // All requests go out before any reply is read, so many points cost about one round trip and
    // are sampled close together in time.
    std::vector<xcb_get_image_cookie_t> cookies;
    cookies.reserve(points.size());
    for (const Point& point : points) {
        cookies.push_back(xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, screen_->root,
                                        static_cast<std::int16_t>(point.x),
                                        static_cast<std::int16_t>(point.y), 1, 1, ~0U));
    }
    std::vector<std::uint32_t> values;
    values.reserve(points.size());
    for (const xcb_get_image_cookie_t& cookie : cookies) {
        auto image = own(xcb_get_image_reply(connection_, cookie, nullptr));
        // A point that cannot be read stays 0, the same as black, so that the result keeps one
        // value for each point in the given order.
        std::uint32_t value = 0;
        if (image && xcb_get_image_data_length(image.get()) >= 4) {
            std::memcpy(&value, xcb_get_image_data(image.get()), 4);
        }
        values.push_back(value & 0xffffffU);
    }
    return values;
}

// The area must lie wholly on the screen, or the server answers with an error and the result is
// empty. A 992 by 615 area has 610080 pixels and needs exactly 2440320 bytes.
std::vector<std::uint32_t> XSession::image(const TopLevel& area) const
{
    const auto reply =
        ask(connection_,
            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, screen_->root,
                          static_cast<std::int16_t>(area.x), static_cast<std::int16_t>(area.y),
                          static_cast<std::uint16_t>(area.width),
                          static_cast<std::uint16_t>(area.height), ~0U),
            &xcb_get_image_reply);
    const std::size_t count =
        static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height);
    // A 24-bit screen sends 32 bits a pixel, with no padding between rows.
    if (!reply || static_cast<std::size_t>(xcb_get_image_data_length(reply.get())) != count * 4) {
        return {};
    }
    std::vector<std::uint32_t> values(count);
    std::memcpy(values.data(), xcb_get_image_data(reply.get()), count * 4);
    for (std::uint32_t& value : values) {
        // The top byte carries no colour on a 24-bit screen; dropping it leaves values comparable
        // with 0xRRGGBB constants.
        value &= 0xffffffU;
    }
    return values;
}

void XSession::fakeInput(std::uint8_t type, std::uint8_t detail, Point at)
{
    // A motion with detail 0 is absolute, and naming the root makes the position count from the
    // screen's corner. Buttons and keys take no window.
    xcb_test_fake_input(connection_, type, detail, XCB_CURRENT_TIME,
                        type == XCB_MOTION_NOTIFY ? screen_->root : XCB_NONE,
                        static_cast<std::int16_t>(at.x), static_cast<std::int16_t>(at.y), 0);
}

void XSession::click(Point at, double holdSeconds)
{
    fakeInput(XCB_MOTION_NOTIFY, 0, at);
    fakeInput(XCB_BUTTON_PRESS, 1);
    // The press must reach the server before the sleep; left in the output buffer, it would arrive
    // together with the release and the hold would be lost.
    sync();
    std::this_thread::sleep_for(std::chrono::duration<double>(holdSeconds));
    fakeInput(XCB_BUTTON_RELEASE, 1);
    sync();
}

void XSession::movePointer(Point to)
{
    fakeInput(XCB_MOTION_NOTIFY, 0, to);
    sync();
}

// Takes the first key that carries the keysym, or returns 0, which is never a real keycode, when
// there is none.
xcb_keycode_t XSession::keycodeFor(std::uint32_t keysym) const
{
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection_);
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, keysym);
    const xcb_keycode_t code = codes != nullptr ? codes[0] : 0;
    std::free(codes);
    xcb_key_symbols_free(symbols);
    return code;
}

void XSession::key(std::uint32_t keysym, std::uint32_t modifierKeysym)
{
    const xcb_keycode_t modifier = modifierKeysym != 0 ? keycodeFor(modifierKeysym) : 0;
    const xcb_keycode_t code = keycodeFor(keysym);
    // The modifier goes down before the key and up after it, so that it is held for both the press
    // and the release.
    if (modifier != 0) {
        fakeInput(XCB_KEY_PRESS, modifier);
    }
    fakeInput(XCB_KEY_PRESS, code);
    fakeInput(XCB_KEY_RELEASE, code);
    if (modifier != 0) {
        fakeInput(XCB_KEY_RELEASE, modifier);
    }
    sync();
}

void XSession::focus(xcb_window_t window)
{
    // Should the window go away, the focus reverts to whichever window is under the pointer.
    xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    sync();
}

// Asks for the screen's full size at its corner directly, without setting any maximized state.
void XSession::maximize(xcb_window_t window)
{
    const std::uint32_t values[] = {0, 0, static_cast<std::uint32_t>(screenWidth()),
                                    static_cast<std::uint32_t>(screenHeight())};
    xcb_configure_window(connection_, window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    sync();
}

// The event goes to one window and may speak about another, as messages to the root do. The
// message has room for five values, so data may hold no more; those left out stay 0.
void XSession::sendMessage(xcb_window_t to, xcb_window_t about, xcb_atom_t type,
                           std::initializer_list<std::uint32_t> data, std::uint32_t eventMask)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = about;
    message.type = type;
    std::size_t index = 0;
    for (const std::uint32_t value : data) {
        message.data.data32[index++] = value;
    }
    xcb_send_event(connection_, 0, to, eventMask, reinterpret_cast<const char*>(&message));
    sync();
}

std::string XSession::clipboardText()
{
    const xcb_atom_t clipboard = atom("CLIPBOARD");
    const xcb_atom_t utf8 = atom("UTF8_STRING");
    const xcb_atom_t target = atom("KORMETH_BENCH_TEXT");
    // The selection's owner is asked to store the text under the target property of the requestor
    // window, and a notify event tells when it has answered.
    xcb_convert_selection(connection_, requestor_, clipboard, utf8, target, XCB_CURRENT_TIME);
    xcb_flush(connection_);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < deadline) {
        auto event = own(xcb_poll_for_event(connection_));
        if (!event) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        // The top bit marks an event sent by another client, as this one is, so it is masked off
        // before comparing. Other events are dropped.
        if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY) {
            continue;
        }
        const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
        // No property means that the clipboard has no owner or that its owner cannot give UTF-8.
        if (notify->property == XCB_ATOM_NONE) {
            return {};
        }
        // The 1 deletes the property once it is read to its end, leaving it clear for the next
        // call. The limit is 65536 units of 4 bytes, or 256 KiB.
        auto property =
            own(xcb_get_property_reply(connection_,
                                       xcb_get_property(connection_, 1, requestor_, target,
                                                        XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16),
                                       nullptr));
        if (!property) {
            return {};
        }
        const char* text = static_cast<const char*>(xcb_get_property_value(property.get()));
        return std::string(text,
                           static_cast<std::size_t>(xcb_get_property_value_length(property.get())));
    }
    // An owner that does not answer within 3 seconds gives the same empty text as a refusal.
    return {};
}

void XSession::sync()
{
    // The server handles a connection's requests in order, so any reply proves that the earlier
    // ones are done. The focus itself is of no interest.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

} // namespace kormeth::testing
