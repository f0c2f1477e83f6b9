/*
 * Turns a press of F4 into the pressed signal, either through a passive X11 key grab on every root
 * window or through an application-wide QShortcut on the window. The constructor tries the
 * system-wide route only on the xcb platform, and SystemWideGrab::create returns null on any
 * failure, which falls back to the shortcut. A SystemWideGrab installs itself as a native event
 * filter on the event dispatcher and emits its owner's pressed for each matching key press. Its
 * destructor removes the filter before it releases the grabs. Built without xcb support, create
 * always returns null.
 */
#include "ui/pictures/GrabHotkey.h"

#include <QGuiApplication>
#include <QShortcut>
#include <QWidget>

#ifdef TAVRIK_HAVE_XCB
#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#endif

#include <vector>

namespace tavrik {

#ifdef TAVRIK_HAVE_XCB

// A passive grab of F4 on every screen's root window. Num Lock and Caps Lock are modifiers to X,
// so the key is grabbed with each combination of them.
class GrabHotkey::SystemWideGrab : public QAbstractNativeEventFilter
{
public:
    static std::unique_ptr<SystemWideGrab> create(GrabHotkey* owner)
    {
        // qGuiApp is null before the application object exists; without it, or without an X11
        // connection, no system-wide grab is made.
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11 || !x11->connection())
            return nullptr;
        std::unique_ptr<SystemWideGrab> grab(new SystemWideGrab(owner, x11->connection()));
        // The filter is installed only after every grab has succeeded, so a failed attempt leaves
        // neither grabs nor a filter behind.
        if (!grab->grabKeys())
            return nullptr;
        QAbstractEventDispatcher::instance()->installNativeEventFilter(grab.get());
        return grab;
    }

    ~SystemWideGrab() override
    {
        // The dispatcher can already be gone at shutdown. Removing the filter first keeps the
        // dispatcher from calling into this object while it is being destroyed.
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->removeNativeEventFilter(this);
        ungrabKeys();
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit of response_type marks an event that another client sent. Masking it off
        // lets such key presses match as well.
        if ((event->response_type & ~0x80) != XCB_KEY_PRESS)
            return false;
        const auto* key = static_cast<const xcb_key_press_event_t*>(message);
        // The press is ours only when its keycode is one of F4's codes and no modifier other than
        // Caps Lock or mask 2 is held. For example, F4 with Caps Lock on matches, but Shift+F4
        // does not.
        const bool ours = std::find(m_codes.begin(), m_codes.end(), key->detail) != m_codes.end() &&
                          (key->state & kModifierMask & ~kLockMasks) == 0;
        if (ours)
            Q_EMIT m_owner->pressed();
        // Returning true consumes the event, so Qt does not also deliver it as an ordinary key
        // press.
        return ours;
    }

private:
    static constexpr uint16_t kLockMasks = XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2;
    static constexpr uint16_t kModifierMask = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_LOCK | XCB_MOD_MASK_CONTROL |
                                              XCB_MOD_MASK_1 | XCB_MOD_MASK_2 | XCB_MOD_MASK_3 |
                                              XCB_MOD_MASK_4 | XCB_MOD_MASK_5;
    // X matches a grab's modifier state exactly, so each keycode is grabbed four times: with no
    // locks, with Caps Lock, with mask 2, and with both.
    static constexpr uint16_t kLockCombinations[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                                     XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
    static constexpr xcb_keysym_t kF4 = 0xffc1;

    SystemWideGrab(GrabHotkey* owner, xcb_connection_t* connection) : m_owner(owner), m_connection(connection)
    {
    }

    // False when the key has no code or another program holds the grab already.
    bool grabKeys()
    {
        xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(m_connection);
        if (!symbols)
            return false;
        if (xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, kF4)) {
            // The returned keycode array ends with XCB_NO_SYMBOL and is heap-allocated, which is
            // why it is released with free.
            for (xcb_keycode_t* code = codes; *code != XCB_NO_SYMBOL; ++code)
                m_codes.push_back(*code);
            free(codes);
        }
        xcb_key_symbols_free(symbols);
        for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection)); it.rem;
             xcb_screen_next(&it))
            m_roots.push_back(it.data->root);
        // If F4 has no keycode on this server, the whole grab fails.
        bool ok = !m_codes.empty();
        for (xcb_window_t root : m_roots)
            for (xcb_keycode_t code : m_codes)
                for (uint16_t locks : kLockCombinations) {
                    // The checked request together with xcb_request_check waits for the server's
                    // answer, so an error such as another client holding the key shows up here.
                    // One screen with one keycode means four round trips.
                    xcb_void_cookie_t cookie = xcb_grab_key_checked(m_connection, 1, root, locks, code,
                                                                    XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
                    if (xcb_generic_error_t* error = xcb_request_check(m_connection, cookie)) {
                        ok = false;
                        free(error);
                    }
                }
        // A partial grab is undone completely, so either every combination is held or none is.
        if (!ok)
            ungrabKeys();
        return ok;
    }

    void ungrabKeys()
    {
        for (xcb_window_t root : m_roots)
            for (xcb_keycode_t code : m_codes)
                for (uint16_t locks : kLockCombinations)
                    xcb_ungrab_key(m_connection, code, root, locks);
        // Ungrab requests are not checked; the flush sends them now instead of waiting for the
        // next request.
        xcb_flush(m_connection);
    }

    GrabHotkey* m_owner;
    xcb_connection_t* m_connection;
    std::vector<xcb_keycode_t> m_codes;
    std::vector<xcb_window_t> m_roots;
};

#else

class GrabHotkey::SystemWideGrab
{
public:
    static std::unique_ptr<SystemWideGrab> create(GrabHotkey*) { return nullptr; }
};

#endif

GrabHotkey::GrabHotkey(QWidget* window) : QObject(window)
{
    // The native grab is attempted only under X11. Any other platform goes straight to the
    // shortcut.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        m_systemWide = SystemWideGrab::create(this);
    if (m_systemWide)
        return;
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F4), window);
    shortcut->setContext(Qt::ApplicationShortcut);
    // With auto-repeat on, holding F4 emits pressed repeatedly through the shortcut path.
    shortcut->setAutoRepeat(true);
    connect(shortcut, &QShortcut::activated, this, &GrabHotkey::pressed);
}

// The destructor is defined here, where SystemWideGrab is a complete type, as std::unique_ptr
// requires to delete it.
GrabHotkey::~GrabHotkey() = default;

} // namespace tavrik
