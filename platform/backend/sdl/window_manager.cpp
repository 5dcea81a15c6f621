// SPDX-License-Identifier: MIT
// Asks the X server whether a window manager runs (the root window's _NET_SUPPORTING_WM_CHECK) and what frame it
// puts around a window (_NET_FRAME_EXTENTS).
#include "platform/backend/sdl/window_manager.h"

#include "platform/backend/sdl/sdl_library.h"

#include <SDL_syswm.h>

#ifdef ZELLIK_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>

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

bool HasWindowManager(SDL_Window* window)
{
#ifdef ZELLIK_HAVE_X11
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11Of(window, display, xwindow))
        return true;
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
    (void)window;
    return true;
#endif
}

FrameExtents ExpectedFrame(SDL_Window* window)
{
    FrameExtents frame;
#ifdef ZELLIK_HAVE_X11
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11Of(window, display, xwindow) || !HasWindowManager(window))
        return frame;
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    if (ReadFrameExtents(display, xwindow, extents, frame))
        return frame;
    // The window manager estimates the frame of a window not yet shown and sets the property; one that does
    // not answer in this time is taken to draw none.
    XEvent request {};
    request.xclient.type = ClientMessage;
    request.xclient.window = xwindow;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display);
    PropertyOf want { xwindow, extents };
    const Uint64 deadline = Sdl().SDL_GetTicks64() + 200;
    for (;;) {
        XEvent event;
        if (XCheckIfEvent(display, &event, IsPropertyChange, reinterpret_cast<XPointer>(&want))) {
            // SDL reads the frame from this event too.
            XPutBackEvent(display, &event);
            ReadFrameExtents(display, xwindow, extents, frame);
            return frame;
        }
        const Uint64 now = Sdl().SDL_GetTicks64();
        if (now >= deadline)
            return frame;
        pollfd fd { ConnectionNumber(display), POLLIN, 0 };
        poll(&fd, 1, static_cast<int>(deadline - now));
    }
#else
    (void)window;
    return frame;
#endif
}

void BringToFront(SDL_Window* ours, int pid)
{
#ifdef ZELLIK_HAVE_X11
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11Of(ours, display, xwindow) || pid <= 0)
        return;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Window target = 0;
    for (Window w : TopLevels(display)) {
        if (w != xwindow && CardinalOf(display, w, pidAtom) == pid) {
            target = w;
            break;
        }
    }
    if (!target)
        return;
    if (HasWindowManager(ours)) {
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
        // A window not yet shown stays so; only a viewable one can take the focus without an X error.
        XWindowAttributes attributes {};
        if (XGetWindowAttributes(display, target, &attributes) && attributes.map_state == IsViewable) {
            XRaiseWindow(display, target);
            XSetInputFocus(display, target, RevertToParent, CurrentTime);
        }
    }
    XFlush(display);
#else
    (void)ours, (void)pid;
#endif
}

}
