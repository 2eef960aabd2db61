/* The reference: a bare WebKitGTK window of the same size and look that loads the same page
   straight from its folder (file://), with no scheme, bridge, policy or context thread.
     yalin_pencere /path/to/arayuz/index.html */
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  if (argc != 2) return 2;
  GtkWidget* w = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(w), "LumiKarta Sarni");
  gtk_window_set_decorated(GTK_WINDOW(w), FALSE);
  gtk_window_set_resizable(GTK_WINDOW(w), FALSE);
  gtk_window_set_position(GTK_WINDOW(w), GTK_WIN_POS_CENTER);
  GdkVisual* v = gdk_screen_get_rgba_visual(gtk_widget_get_screen(w));
  if (v) gtk_widget_set_visual(w, v);
  gtk_widget_set_app_paintable(w, TRUE);
  /* The same kind of context the installer uses: nothing kept on disk. */
  WebKitWebContext* baglam = webkit_web_context_new_ephemeral();
  GtkWidget* g = webkit_web_view_new_with_context(baglam);
  const GdkRGBA seffaf = {0, 0, 0, 0};
  webkit_web_view_set_background_color(WEBKIT_WEB_VIEW(g), &seffaf);
  gtk_widget_set_size_request(g, 560, 360);
  gtk_container_add(GTK_CONTAINER(w), g);
  gchar* adres = g_filename_to_uri(argv[1], NULL, NULL);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(g), adres);
  g_free(adres);
  g_signal_connect(w, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  gtk_widget_show_all(w);
  gtk_main();
  return 0;
}
