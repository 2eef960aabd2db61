/* Starts a program and measures the time until its window "LumiKarta Sarni" first shows a
   painted pixel (anything not fully black: the window is transparent and Xvfb composites
   nothing, so unpainted parts read as black). Prints the milliseconds, then ends the program.
     ilk_boyama PROGRAM [ARGS...] */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static double simdi(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

static Window bul(Display* d, Window w) {
  char* ad = NULL;
  XWindowAttributes a;
  if (XFetchName(d, w, &ad) && ad != NULL) {
    int uygun = strcmp(ad, "LumiKarta Sarni") == 0;
    XFree(ad);
    if (uygun && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) return w;
  }
  Window kok, ust, *cocuklar = NULL;
  unsigned int n = 0;
  Window bulunan = 0;
  if (XQueryTree(d, w, &kok, &ust, &cocuklar, &n)) {
    for (unsigned int i = 0; i < n && !bulunan; ++i) bulunan = bul(d, cocuklar[i]);
    if (cocuklar) XFree(cocuklar);
  }
  return bulunan;
}

static int boyali(Display* d, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) return 0;
  XImage* r = XGetImage(d, w, 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
  if (r == NULL) return 0;
  int var = 0;
  for (int y = 0; y < a.height && !var; y += 2)
    for (int x = 0; x < a.width && !var; x += 2)
      if ((XGetPixel(r, x, y) & 0xffffff) != 0) var = 1;
  XDestroyImage(r);
  return var;
}

static int sessiz(Display* d, XErrorEvent* e) { (void)d; (void)e; return 0; }

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  Display* d = XOpenDisplay(NULL);
  if (d == NULL) return 3;
  XSetErrorHandler(sessiz);
  const double bas = simdi();
  pid_t pid;
  if (posix_spawn(&pid, argv[1], NULL, NULL, argv + 1, environ) != 0) return 4;
  Window w = 0;
  double sure = -1;
  while (simdi() - bas < 30000) {
    if (!w) w = bul(d, DefaultRootWindow(d));
    if (w && boyali(d, w)) {
      sure = simdi() - bas;
      break;
    }
    usleep(2000);
  }
  kill(pid, SIGTERM);
  waitpid(pid, NULL, 0);
  XCloseDisplay(d);
  if (sure < 0) return 5;
  printf("%.1f\n", sure);
  return 0;
}
