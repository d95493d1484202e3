// The Xlib floor: the least a program can do to show a frame on X, one
// window and one MIT-SHM image put into it, with no toolkit at all. It
// presents one frame, or with --shine the home screen's shine (17 small
// frames every 2.5 s), and sleeps in between until SIGTERM or the window
// manager closes it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>

#include <csignal>
#include <cstdio>

#include "floor_frame.h"

namespace {

// Set by the signal handler and by the close message, and read by the main loop; volatile
// sig_atomic_t keeps a write from the handler visible there.
volatile std::sig_atomic_t stopped = 0;

void stop(int) { stopped = 1; }

// Monotonic, so setting the system clock neither stalls nor rushes the shine.
long long nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

}  // namespace

int main(int argc, char** argv) {
    const floorbench::Options o = floorbench::parseOptions(argc, argv);
    if (!o.ok) {
        std::fprintf(stderr, "usage: xlib_floor [--shine] [--size WxH]\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "xlib_floor: cannot open the display\n");
        return 1;
    }
    const int screen = DefaultScreen(d);
    Visual* visual = DefaultVisual(d, screen);
    // The image below is created 24 deep and filled as 32-bit XRGB, so a screen of another depth
    // is refused here.
    if (!XShmQueryExtension(d) || DefaultDepth(d, screen) != 24) {
        std::fprintf(stderr, "xlib_floor: needs MIT-SHM and a 24-bit screen\n");
        XCloseDisplay(d);
        return 1;
    }
    std::signal(SIGTERM, stop);
    const Window w = XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, o.width, o.height, 0, 0, 0);
    Atom closeAtom = XInternAtom(d, "WM_DELETE_WINDOW", False);
    // Asks for a ClientMessage on close, which the loop turns into a normal exit.
    XSetWMProtocols(d, w, &closeAtom, 1);
    XStoreName(d, w, "xlib floor");
    // Selected before the window is mapped, so the first Expose, which triggers the first put, is
    // not missed.
    XSelectInput(d, w, ExposureMask | StructureNotifyMask);

    XShmSegmentInfo shm{};
    XImage* image = XShmCreateImage(d, visual, 24, ZPixmap, nullptr, &shm, o.width, o.height);
    if (!image || image->bits_per_pixel != 32) {
        std::fprintf(stderr, "xlib_floor: no 32-bit shared image\n");
        XCloseDisplay(d);
        return 1;
    }
    // Sized from the image's own row length, known only once XShmCreateImage has laid it out.
    shm.shmid =
        shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * image->height, IPC_CREAT | 0600);
    shm.shmaddr = image->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
    shm.readOnly = False;
    const bool attached = shm.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(d, &shm);
    // Waits until the server has handled the attach; the segment is marked for removal next.
    XSync(d, False);
    shmctl(shm.shmid, IPC_RMID, nullptr);  // freed once both sides detach
    if (!attached) {
        std::fprintf(stderr, "xlib_floor: cannot share the image with the X server\n");
        XCloseDisplay(d);
        return 1;
    }
    auto* px = reinterpret_cast<std::uint32_t*>(image->data);
    const int pitch = image->bytes_per_line / 4;
    floorbench::drawBackdrop(px, pitch, o.width, o.height);
    const GC gc = DefaultGC(d, screen);
    XMapWindow(d, w);

    bool shown = false;
    long long next = nowMs() + floorbench::kShineWaitMs;
    int step = -1;  // the shine frame drawn last, -1 between shines
    pollfd fd{ConnectionNumber(d), POLLIN, 0};
    while (!stopped) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            // Exposes come in runs, and count is how many still follow; one full put on the last
            // covers them all.
            if (e.type == Expose && e.xexpose.count == 0) {
                XShmPutImage(d, w, gc, image, 0, 0, 0, 0, o.width, o.height, False);
                shown = true;
            } else if (e.type == ClientMessage && static_cast<Atom>(e.xclient.data.l[0]) == closeAtom) {
                stopped = 1;
            }
        }
        XFlush(d);
        if (stopped) break;
        const long long wait = o.shine && shown ? next - nowMs() : 200;
        // A signal makes poll return -1, so the loop goes round and sees stopped. An overdue frame
        // skips poll, where a negative timeout would block without limit.
        if (wait > 0 && poll(&fd, 1, static_cast<int>(wait)) != 0) continue;
        if (!o.shine || !shown || nowMs() < next) continue;
        // Steps run 0 to 16, then -1, which draws frame 0 again for the pause: 17 x 60 + 1500 =
        // 2520 ms a cycle.
        step = step + 1 < floorbench::kShineFrames ? step + 1 : -1;
        floorbench::drawShine(px, pitch, step < 0 ? 0 : step);
        XShmPutImage(d, w, gc, image, floorbench::kShineX, floorbench::kShineY, floorbench::kShineX,
                     floorbench::kShineY, floorbench::kShineW, floorbench::kShineH, False);
        // Counted from the due time, not from now, so small delays don't add up.
        next += step < 0 ? floorbench::kShineWaitMs : floorbench::kShineFrameMs;
    }
    XShmDetach(d, &shm);
    image->data = nullptr;  // the segment, not the XImage's to free
    XDestroyImage(image);
    shmdt(shm.shmaddr);
    XCloseDisplay(d);
    return 0;
}
