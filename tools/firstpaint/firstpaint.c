// SPDX-License-Identifier: MIT
// firstpaint: starts a program and tells how long until its first window shows a picture, from outside it.
//
//   firstpaint [-t SECONDS] -- PROGRAM [ARGS...]
//
// Prints "pid: N" and "paint_ms: MS" (the milliseconds from just before the fork until a new top-level window
// on $DISPLAY holds more than one colour; -1 when none did within -t seconds, default 20) and leaves the
// program running: the caller ends it. Any program is measured alike, whatever its toolkit, as long as it
// draws with the X server (what OpenGL draws on Xvfb is not read back).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum { kMaxWindows = 64 };

static double NowMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static int IgnoreErrors(Display* display, XErrorEvent* error)
{
    // A window can go between its event and our look at it.
    (void)display, (void)error;
    return 0;
}

// More than one pixel value in what the window shows now.
static int ShowsAPicture(Display* display, Window window)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a) || a.map_state != IsViewable || a.width < 2 || a.height < 2)
        return 0;
    XImage* image = XGetImage(display, window, 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    const unsigned long first = XGetPixel(image, 0, 0);
    int found = 0;
    // Every fourth pixel each way: a picture is never that fine, and the look stays cheap.
    for (int y = 0; y < a.height && !found; y += 4)
        for (int x = 0; x < a.width && !found; x += 4)
            found = XGetPixel(image, x, y) != first;
    XDestroyImage(image);
    return found;
}

int main(int argc, char** argv)
{
    double timeoutMs = 20000;
    int at = 1;
    for (; at < argc && strcmp(argv[at], "--") != 0; ++at) {
        if (strcmp(argv[at], "-t") == 0 && at + 1 < argc)
            timeoutMs = atof(argv[++at]) * 1000;
        else {
            fprintf(stderr, "usage: firstpaint [-t SECONDS] -- PROGRAM [ARGS...]\n");
            return 2;
        }
    }
    if (at + 1 >= argc) {
        fprintf(stderr, "usage: firstpaint [-t SECONDS] -- PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "firstpaint: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    Window root = DefaultRootWindow(display);
    // Every window mapped from now on: the program's own without a window manager, its frame with one.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = NowMs();
    pid_t pid = fork();
    if (pid < 0) {
        perror("firstpaint: fork");
        return 1;
    }
    if (pid == 0) {
        close(ConnectionNumber(display));
        // The program's output is not ours: a caller reading ours to its end would wait for the program.
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            close(null);
        }
        execvp(argv[at + 1], argv + at + 1);
        _exit(127);
    }

    Window mapped[kMaxWindows];
    int count = 0;
    double paint = -1;
    while (paint < 0) {
        const double now = NowMs();
        if (now - start > timeoutMs)
            break;
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && count < kMaxWindows)
                mapped[count++] = event.xmap.window;
        }
        for (int i = 0; i < count && paint < 0; ++i) {
            if (ShowsAPicture(display, mapped[i]))
                paint = NowMs() - start;
        }
        if (paint >= 0)
            break;
        // Woken by the next event, or after a millisecond to look at the windows again.
        struct pollfd fd = { ConnectionNumber(display), POLLIN, 0 };
        poll(&fd, 1, count ? 1 : 50);
    }
    printf("pid: %d\npaint_ms: %.1f\n", (int)pid, paint);
    fflush(stdout);
    XCloseDisplay(display);
    return 0;
}
