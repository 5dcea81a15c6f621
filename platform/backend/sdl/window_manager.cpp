// SPDX-License-Identifier: MIT
// Asks the X server whether a window manager runs (the root window's _NET_SUPPORTING_WM_CHECK) and what frame it
// puts around a window (_NET_FRAME_EXTENTS).
#include "platform/backend/sdl/window_manager.h"

#include "platform/backend/sdl/sdl_library.h"

#include <SDL_syswm.h>

#ifdef ZELLIK_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdint>
#include <ctime>
#include <optional>
#include <poll.h>
#include <vector>
#endif

namespace platform::sdl {

#ifdef ZELLIK_HAVE_X11
namespace {

// The X11 connection and window of an SDL window; nothing on other video drivers.
bool X11Of(SDL_Window* window, Display*& display, Window& xwindow)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !Sdl().SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return true;
}

// The four CARDINALs of _NET_FRAME_EXTENTS (left, right, top, bottom), once the window manager has set them.
bool ReadFrameExtents(Display* display, Window window, Atom property, FrameExtents& frame)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found
        = XGetWindowProperty(display, window, property, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data)
            == Success
        && type == XA_CARDINAL && format == 32 && count == 4;
    if (found) {
        const long* v = reinterpret_cast<const long*>(data);
        frame = { static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3]) };
    }
    if (data)
        XFree(data);
    return found;
}

std::int64_t MonotonicMs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

struct PropertyOf {
    Window window;
    Atom property;
};

Bool IsPropertyChange(Display*, XEvent* event, XPointer arg)
{
    const auto* want = reinterpret_cast<const PropertyOf*>(arg);
    return event->type == PropertyNotify && event->xproperty.window == want->window
        && event->xproperty.atom == want->property;
}

// A CARDINAL property of one value (_NET_WM_PID).
std::optional<long> CardinalOf(Display* display, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<long> value;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data)
            == Success
        && type == XA_CARDINAL && format == 32 && count == 1)
        value = *reinterpret_cast<const long*>(data);
    if (data)
        XFree(data);
    return value;
}

// The program windows on the display: the window manager's list where it keeps one, else the root window's
// children (where windows stand when nothing manages them).
std::vector<Window> TopLevels(Display* display)
{
    std::vector<Window> found;
    const Window root = DefaultRootWindow(display);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, root, XInternAtom(display, "_NET_CLIENT_LIST", False), 0, 4096, False, XA_WINDOW,
                           &type, &format, &count, &after, &data)
            == Success
        && type == XA_WINDOW && format == 32) {
        const auto* windows = reinterpret_cast<const Window*>(data);
        found.assign(windows, windows + count);
    }
    if (data)
        XFree(data);
    if (!found.empty())
        return found;
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(display, root, &rootReturn, &parent, &children, &n) && children)
        found.assign(children, children + n);
    if (children)
        XFree(children);
    return found;
}

}
#endif

bool HasWindowManager(_XDisplay* display)
{
#ifdef ZELLIK_HAVE_X11
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                                    &count, &after, &data)
            == Success
        && type == XA_WINDOW && count == 1;
    if (data)
        XFree(data);
    return found;
#else
    (void)display;
    return true;
#endif
}

bool HasWindowManager(SDL_Window* window)
{
#ifdef ZELLIK_HAVE_X11
    Display* display = nullptr;
    Window xwindow = 0;
    return !X11Of(window, display, xwindow) || HasWindowManager(display);
#else
    (void)window;
    return true;
#endif
}

FrameExtents ExpectedFrame(_XDisplay* display, unsigned long xwindow)
{
    FrameExtents frame;
#ifdef ZELLIK_HAVE_X11
    if (!HasWindowManager(display))
        return frame;
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    if (ReadFrameExtents(display, xwindow, extents, frame))
        return frame;
    // The window manager estimates the frame of a window not yet shown and sets the property; one that does
    // not answer in this time is taken to draw none. Only the property's change is looked for, so the
    // window's own connection must select PropertyChangeMask on it (SDL does on its windows).
    XEvent request {};
    request.xclient.type = ClientMessage;
    request.xclient.window = xwindow;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display);
    PropertyOf want { xwindow, extents };
    const std::int64_t deadline = MonotonicMs() + 200;
    for (;;) {
        XEvent event;
        if (XCheckIfEvent(display, &event, IsPropertyChange, reinterpret_cast<XPointer>(&want))) {
            // SDL reads the frame from this event too.
            XPutBackEvent(display, &event);
            ReadFrameExtents(display, xwindow, extents, frame);
            return frame;
        }
        const std::int64_t now = MonotonicMs();
        if (now >= deadline)
            return frame;
        pollfd fd { ConnectionNumber(display), POLLIN, 0 };
        poll(&fd, 1, static_cast<int>(deadline - now));
    }
#else
    (void)display, (void)xwindow;
    return frame;
#endif
}

FrameExtents ExpectedFrame(SDL_Window* window)
{
#ifdef ZELLIK_HAVE_X11
    Display* display = nullptr;
    Window xwindow = 0;
    if (X11Of(window, display, xwindow))
        return ExpectedFrame(display, xwindow);
#else
    (void)window;
#endif
    return {};
}

void BringToFront(_XDisplay* display, unsigned long xwindow, int pid)
{
#ifdef ZELLIK_HAVE_X11
    if (pid <= 0)
        return;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    // Without a window manager the root's children include windows never shown (SDL keeps one): only a
    // shown one is the game's window.
    const bool managed = HasWindowManager(display);
    auto shown = [display](Window w) {
        XWindowAttributes attributes {};
        return XGetWindowAttributes(display, w, &attributes) && attributes.map_state == IsViewable;
    };
    Window target = 0;
    for (Window w : TopLevels(display)) {
        if (w != xwindow && CardinalOf(display, w, pidAtom) == pid && (managed || shown(w))) {
            target = w;
            break;
        }
    }
    if (!target)
        return;
    if (managed) {
        XEvent request {};
        request.xclient.type = ClientMessage;
        request.xclient.window = target;
        request.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
        request.xclient.format = 32;
        // Source 2: the user asked for it (they started the game again), as a task bar's click does.
        request.xclient.data.l[0] = 2;
        request.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &request);
    } else {
        XRaiseWindow(display, target);
        XSetInputFocus(display, target, RevertToParent, CurrentTime);
    }
    XFlush(display);
#else
    (void)display, (void)xwindow, (void)pid;
#endif
}

void BringToFront(SDL_Window* ours, int pid)
{
#ifdef ZELLIK_HAVE_X11
    Display* display = nullptr;
    Window xwindow = 0;
    if (X11Of(ours, display, xwindow))
        BringToFront(display, xwindow, pid);
#else
    (void)ours, (void)pid;
#endif
}

void SelectInputOf(SDL_Window* window)
{
#ifdef ZELLIK_HAVE_X11
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11Of(window, display, xwindow))
        return;
    XSelectInput(display, xwindow,
                 FocusChangeMask | EnterWindowMask | LeaveWindowMask | ExposureMask | ButtonPressMask
                     | ButtonReleaseMask | PointerMotionMask | KeyPressMask | KeyReleaseMask | PropertyChangeMask
                     | StructureNotifyMask | KeymapStateMask);
    // In force before anything is sent to the window from another connection.
    XSync(display, False);
#else
    (void)window;
#endif
}

}
