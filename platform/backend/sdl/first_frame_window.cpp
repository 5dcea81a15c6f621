// SPDX-License-Identifier: MIT
// The first frame's window through Xlib: the display's geometry, the window's properties, the frame.
#include "platform/backend/sdl/first_frame_window.h"

#include "platform/backend/sdl/display_lost.h"
#include "platform/backend/sdl/window_manager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <ctime>
#include <string>
#include <utility>
#include <unistd.h>
#include <vector>

namespace platform::sdl {

static_assert(sizeof(XEvent) == sizeof(FirstFrameWindow::KeptKey), "a kept key holds one XEvent");

namespace {

// What SDL names its window and its class by (the desktop start sets SDL_VIDEO_X11_WMCLASS), so the window
// is the same to the desktop whoever made it.
constexpr const char* kTitle = "Zellik";

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The display SDL calls its first: RandR's primary monitor, else its first; the whole screen without RandR.
Rect FirstDisplay(Display* display)
{
    Rect bounds { 0, 0, DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display)) };
    // Monitors came with RandR 1.5; asking an older server would be an X error, which ends a program that
    // has no handler of its own yet.
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XRRQueryExtension(display, &event, &error) || !XRRQueryVersion(display, &major, &minor)
        || major * 100 + minor < 105)
        return bounds;
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
    if (!monitors)
        return bounds;
    if (count > 0) {
        const XRRMonitorInfo* chosen = &monitors[0];
        for (int i = 0; i < count; ++i)
            if (monitors[i].primary) {
                chosen = &monitors[i];
                break;
            }
        bounds = { chosen->x, chosen->y, chosen->width, chosen->height };
    }
    XRRFreeMonitors(monitors);
    return bounds;
}

// The display less the panels: its intersection with the desktop's first work area, as SDL reckons it.
std::optional<UsableArea> Usable(Display* display, Rect bounds)
{
    if (bounds.w <= 0 || bounds.h <= 0)
        return std::nullopt;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Rect usable = bounds;
    if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_WORKAREA", False), 0, 4,
                           False, XA_CARDINAL, &type, &format, &count, &after, &data)
            == Success
        && type == XA_CARDINAL && format == 32 && count >= 4) {
        const long* v = reinterpret_cast<const long*>(data);
        const int x0 = std::max<long>(bounds.x, v[0]), y0 = std::max<long>(bounds.y, v[1]);
        const int x1 = std::min<long>(bounds.x + bounds.w, v[0] + v[2]);
        const int y1 = std::min<long>(bounds.y + bounds.h, v[1] + v[3]);
        usable = { x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0) };
    }
    if (data)
        XFree(data);
    return UsableArea { usable.w, usable.h };
}

void SetCardinals(Display* display, Window window, const char* name, const std::vector<long>& values)
{
    XChangeProperty(display, window, XInternAtom(display, name, False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
}

}

std::unique_ptr<FirstFrameWindow> FirstFrameWindow::Open(std::optional<int> scale)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    auto window = std::make_unique<FirstFrameWindow>(Token {}, display);
    if (!window->Make(scale))
        return nullptr;
    return window;
}

FirstFrameWindow::FirstFrameWindow(Token, _XDisplay* display) : m_display(display)
{
    // From now on a lost display runs the program's last action, on this connection as on SDL's later.
    WatchForALostDisplay();
}

FirstFrameWindow::~FirstFrameWindow()
{
    if (m_background)
        XFreePixmap(m_display, m_background);
    if (m_window)
        XDestroyWindow(m_display, m_window);
    if (m_colormap)
        XFreeColormap(m_display, m_colormap);
    XCloseDisplay(m_display);
}

bool FirstFrameWindow::Make(std::optional<int> scale)
{
    Display* display = m_display;
    const int screen = DefaultScreen(display);
    // The device screen's pixels are 0x00RRGGBB; a 24-bit true-colour visual takes them as they are. SDL
    // picks a DirectColor visual where there is one, with a colour map that maps every value to itself: the
    // same colours.
    XVisualInfo info {};
    if (!XMatchVisualInfo(display, screen, 24, TrueColor, &info) || info.red_mask != 0xFF0000
        || info.green_mask != 0xFF00 || info.blue_mask != 0xFF)
        return false;
    m_visual = info.visual;
    m_depth = info.depth;
    const ::Window root = RootWindow(display, screen);
    XSetWindowAttributes attributes {};
    unsigned long mask = CWBackPixmap | CWBorderPixel | CWColormap | CWBackingStore;
    attributes.background_pixmap = None;
    attributes.border_pixel = 0;
    attributes.backing_store = NotUseful;
    if (info.visual == DefaultVisual(display, screen)) {
        attributes.colormap = DefaultColormap(display, screen);
    } else {
        m_colormap = XCreateColormap(display, root, info.visual, AllocNone);
        attributes.colormap = m_colormap;
    }
    m_window = XCreateWindow(display, root, 0, 0, kDeviceWidth, kDeviceHeight, 0, info.depth, InputOutput, info.visual,
                             mask, &attributes);
    if (!m_window)
        return false;

    // One round trip for every name the window's properties need.
    const char* names[]
        = { "UTF8_STRING",  "_NET_WM_NAME",     "_NET_WM_PID", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL",
            "WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_PING" };
    Atom atoms[std::size(names)] {};
    XInternAtoms(display, const_cast<char**>(names), static_cast<int>(std::size(names)), False, atoms);
    const auto [utf8, netName, netPid, netType, netTypeNormal, protocols, deleteWindow, ping] = atoms;
    m_protocolsAtom = protocols;
    m_deleteAtom = deleteWindow;
    m_pingAtom = ping;

    // The properties one by one: Xlib's all-in-one call loads its locale tables first, for a plain title.
    XStoreName(display, m_window, kTitle);
    XChangeProperty(display, m_window, netName, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(kTitle), static_cast<int>(std::strlen(kTitle)));
    const char* className = std::getenv("SDL_VIDEO_X11_WMCLASS");
    std::string classText = className && *className ? className : "zellik";
    XClassHint classHint { classText.data(), classText.data() };
    XSetClassHint(display, m_window, &classHint);
    XWMHints wmHints {};
    wmHints.flags = InputHint | StateHint;
    wmHints.input = True;
    wmHints.initial_state = NormalState;
    XSetWMHints(display, m_window, &wmHints);
    char host[256] {};
    if (gethostname(host, sizeof host - 1) == 0)
        XChangeProperty(display, m_window, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(host), static_cast<int>(std::strlen(host)));
    const long pid = getpid();
    XChangeProperty(display, m_window, netPid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    XChangeProperty(display, m_window, netType, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&netTypeNormal), 1);
    const Atom accepted[] = { deleteWindow, ping };
    XChangeProperty(display, m_window, protocols, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(accepted), static_cast<int>(std::size(accepted)));

    // The frame the window manager will draw is told by a property change on the window.
    XSelectInput(display, m_window, PropertyChangeMask);
    const Rect bounds = FirstDisplay(display);
    m_bounds = { bounds.x, bounds.y, bounds.w, bounds.h };
    m_scale = WindowScale(scale, Usable(display, bounds), ExpectedFrame(display, m_window), {}, {});
    // Nothing more is read here but the window manager's messages, which come unasked.
    XSelectInput(display, m_window, NoEventMask);
    Place();
    return true;
}

// The window's size for the scale and the area shown, centred on its display, and its size limits.
void FirstFrameWindow::Place()
{
    const DeviceArea shown = m_area.value_or(DeviceArea { 0, 0, kDeviceWidth, kDeviceHeight });
    const int w = shown.width * m_scale, h = shown.height * m_scale;
    const int x = m_bounds.x + (m_bounds.w - w) / 2, y = m_bounds.y + (m_bounds.h - h) / 2;
    XMoveResizeWindow(m_display, m_window, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
    XSizeHints hints {};
    hints.flags = USPosition | PMinSize;
    hints.x = x;
    hints.y = y;
    hints.min_width = shown.width;
    hints.min_height = shown.height;
    if (m_area) {
        // A box alone keeps its size.
        hints.flags |= PMaxSize;
        hints.min_width = hints.max_width = w;
        hints.min_height = hints.max_height = h;
    }
    XSetWMNormalHints(m_display, m_window, &hints);
}

void FirstFrameWindow::SetIcon(const Surface& icon)
{
    if (icon.width <= 0 || icon.height <= 0 || icon.pixels.size() != static_cast<std::size_t>(icon.width) * icon.height)
        return;
    // _NET_WM_ICON: width, height, then the ARGB pixels, each in a long, as Xlib takes format 32.
    std::vector<long> values;
    values.reserve(2 + icon.pixels.size());
    values.push_back(icon.width);
    values.push_back(icon.height);
    for (Pixel p : icon.pixels)
        values.push_back(static_cast<long>(p));
    SetCardinals(m_display, m_window, "_NET_WM_ICON", values);
    XFlush(m_display);
}

void FirstFrameWindow::ShowOnly(std::optional<DeviceArea> area)
{
    if ((area && (area->width <= 0 || area->height <= 0)) || area == m_area)
        return;
    m_area = area;
    Place();
}

void FirstFrameWindow::Show(const Surface& screen)
{
    if (m_shown || screen.width != kDeviceWidth || screen.height != kDeviceHeight
        || screen.pixels.size() != static_cast<std::size_t>(kDeviceWidth) * kDeviceHeight)
        return;
    const DeviceArea shown = m_area.value_or(DeviceArea { 0, 0, kDeviceWidth, kDeviceHeight });
    const int s = m_scale;
    const auto width = static_cast<unsigned>(shown.width), height = static_cast<unsigned>(shown.height);
    // The device screen goes to the server as it is and is enlarged there, by copies of whole columns and
    // then whole rows: a ninth of the bytes at scale 3, the same pixels.
    XImage* image = XCreateImage(m_display, static_cast<Visual*>(m_visual), static_cast<unsigned>(m_depth), ZPixmap, 0,
                                 reinterpret_cast<char*>(const_cast<Pixel*>(screen.pixels.data())), kDeviceWidth,
                                 kDeviceHeight, 32, kDeviceWidth * static_cast<int>(sizeof(Pixel)));
    if (!image)
        return;
    image->byte_order = LSBFirst;  // the client's order; Xlib swaps for a server of the other
    const auto depth = static_cast<unsigned>(m_depth);
    const Pixmap device = XCreatePixmap(m_display, m_window, width, height, depth);
    const Pixmap wide = XCreatePixmap(m_display, m_window, width * s, height, depth);
    m_background = XCreatePixmap(m_display, m_window, width * s, height * s, depth);
    // A copy between pixmaps has every source pixel: no expose events are wanted for it.
    XGCValues values {};
    values.graphics_exposures = False;
    GC gc = XCreateGC(m_display, device, GCGraphicsExposures, &values);
    XPutImage(m_display, device, gc, image, shown.x, shown.y, 0, 0, width, height);
    image->data = nullptr;  // the screen's
    XDestroyImage(image);
    for (int x = 0; x < shown.width; ++x)
        for (int k = 0; k < s; ++k)
            XCopyArea(m_display, device, wide, gc, x, 0, 1, height, x * s + k, 0);
    for (int y = 0; y < shown.height; ++y)
        for (int k = 0; k < s; ++k)
            XCopyArea(m_display, wide, m_background, gc, 0, y, width * s, 1, 0, y * s + k);
    XFreeGC(m_display, gc);
    XFreePixmap(m_display, wide);
    XFreePixmap(m_display, device);
    XSetWindowBackgroundPixmap(m_display, m_window, m_background);
    // Clicks and keys on the first frame are kept for when SDL takes the window over (HandOverInput).
    XSelectInput(m_display, m_window, ButtonPressMask | ButtonReleaseMask | KeyPressMask | KeyReleaseMask);
    XMapWindow(m_display, m_window);
    XFlush(m_display);
    m_shown = true;
    NoteFirstFrame();
}

void FirstFrameWindow::DropBackground()
{
    if (!m_background)
        return;
    XSetWindowBackgroundPixmap(m_display, m_window, None);
    XFreePixmap(m_display, m_background);
    m_background = 0;
    XFlush(m_display);
}

void FirstFrameWindow::BringToFront(int pid)
{
    platform::sdl::BringToFront(m_display, m_window, pid);
}

int FirstFrameWindow::Fd() const
{
    return ConnectionNumber(m_display);
}

bool FirstFrameWindow::Take(XEvent& event)
{
    if (event.type == ButtonPress || event.type == ButtonRelease) {
        // The left button is the stylus, at device pixels: the window shows the area at the scale, 1:1.
        if (event.xbutton.button == Button1 && m_takingInput) {
            const DeviceArea shown = m_area.value_or(DeviceArea { 0, 0, kDeviceWidth, kDeviceHeight });
            InputEvent input { event.type == ButtonPress ? InputEvent::Kind::StylusDown : InputEvent::Kind::StylusUp };
            input.x = std::clamp(event.xbutton.x / m_scale, 0, shown.width - 1) + shown.x;
            input.y = std::clamp(event.xbutton.y / m_scale, 0, shown.height - 1) + shown.y;
            m_early.push_back(input);
        }
        return false;
    }
    if (event.type == KeyPress || event.type == KeyRelease) {
        if (m_takingInput) {
            KeptKey kept {};
            std::memcpy(kept.data(), &event, sizeof event);
            m_keys.push_back(kept);
        }
        return false;
    }
    // The window manager sends its requests to the client that made the window: this one.
    if (event.type != ClientMessage || event.xclient.message_type != m_protocolsAtom)
        return false;
    const auto protocol = static_cast<Atom>(event.xclient.data.l[0]);
    if (protocol == m_pingAtom) {
        // Answered from the program's own wait, so a program that stops waiting is seen to hang.
        event.xclient.window = DefaultRootWindow(m_display);
        XSendEvent(m_display, event.xclient.window, False, SubstructureNotifyMask | SubstructureRedirectMask, &event);
    }
    return protocol == m_deleteAtom;
}

bool FirstFrameWindow::Drain()
{
    bool close = m_closeAsked;
    m_closeAsked = false;
    // XPending flushes first, so the answers to pings go out and what came meanwhile is read too.
    while (XPending(m_display)) {
        XEvent event;
        XNextEvent(m_display, &event);
        close = Take(event) || close;
    }
    return close;
}

void FirstFrameWindow::ReplayKeys()
{
    // Sent to the window again, now that SDL takes its keys: SDL reads them as it reads any key, through
    // its input method, so a key on the first frame means what it would have meant a moment later.
    for (KeptKey& kept : std::exchange(m_keys, {})) {
        XEvent event;
        std::memcpy(&event, kept.data(), sizeof event);
        XSendEvent(m_display, m_window, False, event.type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }
    XFlush(m_display);
}

std::vector<InputEvent> FirstFrameWindow::HandOverInput()
{
    // Only one client may take a window's button presses: this one lets go before SDL asks. What came
    // until then is read to the end; a close among it is kept for the next Drain.
    XSelectInput(m_display, m_window, NoEventMask);
    XSync(m_display, False);
    m_closeAsked = Drain() || m_closeAsked;
    m_takingInput = false;
    // A press whose release SDL will see is handed over as it is: SDL's side then owes the release.
    return std::exchange(m_early, {});
}

void NoteFirstFrame()
{
    const char* path = std::getenv("ZELLIK_FIRST_FRAME_FILE");
    if (!path || !*path)
        return;
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Written beside and renamed, so a reader never sees half a number.
    std::string temporary = std::string(path) + ".tmp";
    if (FILE* file = std::fopen(temporary.c_str(), "w")) {
        std::fprintf(file, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        if (std::fclose(file) == 0)
            std::rename(temporary.c_str(), path);
    }
}

}
