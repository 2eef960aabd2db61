/* Watches what clients ask of the window manager: prints every client message sent to the root
   window (maximise and full-screen requests, minimising, activation), one line each, as
   "<type> <window> <data...>", atoms by name. Prints "HAZIR" once it watches. Needs no window
   manager: the requests reach every client that listens on the root window. */
#include <X11/Xlib.h>
#include <stdio.h>

static int yok_say(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  return 0;
}

static void atom_yaz(Display* d, long deger) {
  char* ad = deger != 0 ? XGetAtomName(d, (Atom)deger) : NULL;
  if (ad != NULL) {
    printf(" %s", ad);
    XFree(ad);
  } else {
    printf(" %ld", deger);
  }
}

int main(void) {
  Display* d = XOpenDisplay(NULL);
  if (d == NULL) return 3;
  XSetErrorHandler(yok_say);
  Atom durum = XInternAtom(d, "_NET_WM_STATE", False);
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, False);
  printf("HAZIR\n");
  fflush(stdout);
  for (;;) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type != ClientMessage) continue;
    char* tur = XGetAtomName(d, e.xclient.message_type);
    printf("%s %lu", tur != NULL ? tur : "?", (unsigned long)e.xclient.window);
    if (tur != NULL) XFree(tur);
    /* _NET_WM_STATE: the action (0 remove, 1 add, 2 toggle), then the two state atoms. */
    for (int i = 0; i < 3; ++i) {
      if (e.xclient.message_type == durum && i > 0) {
        atom_yaz(d, e.xclient.data.l[i]);
      } else {
        printf(" %ld", e.xclient.data.l[i]);
      }
    }
    printf("\n");
    fflush(stdout);
  }
}
