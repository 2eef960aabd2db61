/*
 * Lists, as constant data, each facility and operation pair the page may call, and wraps the list
 * as the framework's permission table. The groups add up to the declared size: 8 app, 4 event, 5
 * image, 22 menu, 8 path, 1 resources, 12 tray, 4 webview and 32 window make 96. The array's
 * length is fixed by SAYFA_IZIN_SAYISI, so one entry too many fails to compile, while one too few
 * leaves a value-initialized entry at the end. The count in the header must change with the list.
 */
#include "yapilandirma/izinler.hpp"

#include <string_view>

namespace lk {

namespace {

using cerceve::IzinGirdisi;

// Every entry gets the label "main", the label ana_pencere_ayarlari gives the application's only
// window, so the table names no other window. Because the helper is constexpr, the array can be
// built by constant initialization.
constexpr IzinGirdisi izin(std::string_view tesis, std::string_view islem) { return {tesis, islem, "main"}; }

}  // namespace

// Each facility's default set, plus the window's four single permissions at the end.
const std::array<IzinGirdisi, SAYFA_IZIN_SAYISI> SAYFA_IZINLERI{{
    // app (8)
    izin("app", "name"), izin("app", "version"), izin("app", "identifier"), izin("app", "bundle_type"),
    izin("app", "framework_version"), izin("app", "supports_multiple_windows"), izin("app", "register_listener"),
    izin("app", "remove_listener"),
    // event (4)
    izin("event", "emit"), izin("event", "emit_to"), izin("event", "listen"), izin("event", "unlisten"),
    // image (5)
    izin("image", "new"), izin("image", "from_bytes"), izin("image", "from_path"), izin("image", "rgba"),
    izin("image", "size"),
    // menu (22)
    izin("menu", "new"), izin("menu", "append"), izin("menu", "prepend"), izin("menu", "insert"),
    izin("menu", "remove"), izin("menu", "remove_at"), izin("menu", "items"), izin("menu", "get"),
    izin("menu", "popup"), izin("menu", "create_default"), izin("menu", "set_as_app_menu"),
    izin("menu", "set_as_window_menu"), izin("menu", "set_as_windows_menu_for_nsapp"),
    izin("menu", "set_as_help_menu_for_nsapp"), izin("menu", "text"), izin("menu", "set_text"),
    izin("menu", "is_enabled"), izin("menu", "set_enabled"), izin("menu", "set_accelerator"),
    izin("menu", "is_checked"), izin("menu", "set_checked"), izin("menu", "set_icon"),
    // path (8)
    izin("path", "basename"), izin("path", "dirname"), izin("path", "extname"), izin("path", "is_absolute"),
    izin("path", "join"), izin("path", "normalize"), izin("path", "resolve"), izin("path", "resolve_directory"),
    // resources (1)
    izin("resources", "close"),
    // tray (12)
    izin("tray", "new"), izin("tray", "get_by_id"), izin("tray", "remove_by_id"), izin("tray", "set_icon"),
    izin("tray", "set_menu"), izin("tray", "set_tooltip"), izin("tray", "set_title"), izin("tray", "set_visible"),
    izin("tray", "set_temp_dir_path"), izin("tray", "set_icon_as_template"),
    izin("tray", "set_icon_with_as_template"), izin("tray", "set_show_menu_on_left_click"),
    // webview (4)
    izin("webview", "get_all_webviews"), izin("webview", "webview_position"), izin("webview", "webview_size"),
    izin("webview", "internal_toggle_devtools"),
    // window (27 queries, the internal toggle, 4 single permissions)
    izin("window", "get_all_windows"), izin("window", "scale_factor"), izin("window", "inner_position"),
    izin("window", "outer_position"), izin("window", "inner_size"), izin("window", "outer_size"),
    izin("window", "is_fullscreen"), izin("window", "is_minimized"), izin("window", "is_maximized"),
    izin("window", "is_focused"), izin("window", "is_decorated"), izin("window", "is_resizable"),
    izin("window", "is_maximizable"), izin("window", "is_minimizable"), izin("window", "is_closable"),
    izin("window", "is_visible"), izin("window", "is_enabled"), izin("window", "title"),
    izin("window", "current_monitor"), izin("window", "primary_monitor"), izin("window", "monitor_from_point"),
    izin("window", "available_monitors"), izin("window", "cursor_position"), izin("window", "theme"),
    izin("window", "is_always_on_top"), izin("window", "activity_name"), izin("window", "scene_identifier"),
    izin("window", "internal_toggle_maximize"),
    izin("window", "close"), izin("window", "minimize"), izin("window", "set_focus"),
    izin("window", "start_dragging"),
}};

// A new table is built on each call from the namespace-scope array. The empty braces leave the
// table's second part without entries, so SAYFA_IZINLERI alone decides what the page may call.
cerceve::IzinTablosu sayfa_izin_tablosu() { return {SAYFA_IZINLERI, {}}; }

}  // namespace lk
