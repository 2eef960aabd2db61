// The bridge on WebKit's script messages with reply: every call of the page arrives here, is
// classed by its caller, checked, and handed to a built-in operation or to the command handler.
#include "cerceve/gtk/ic.hpp"

namespace lk::cerceve {

namespace {

gboolean ileti_geldi(WebKitUserContentManager*, JSCValue* deger, WebKitScriptMessageReply* yanit, gpointer veri) {
  auto& p = *static_cast<PencereIc*>(veri);
  auto& ic = *p.uygulama;
  if (!jsc_value_is_string(deger)) {
    Yanitlayici(yanit_durumu(yanit, jsc_value_get_context(deger), "?")).reddet("invalid bridge message");
    return TRUE;
  }
  char* ham = jsc_value_to_string(deger);
  auto istek = istek_coz(ham);
  g_free(ham);
  if (!istek) {
    Yanitlayici(yanit_durumu(yanit, jsc_value_get_context(deger), "?")).reddet(istek.error());
    return TRUE;
  }
  Yanitlayici y(yanit_durumu(yanit, jsc_value_get_context(deger), istek->komut));

  // The caller is local only while its web view shows the embedded page. Every frame is held to
  // that origin by the navigation policy, and WebKitGTK does not name the sending frame.
  const char* adres = p.gorunum ? webkit_web_view_get_uri(p.gorunum) : nullptr;
  const Cagiran cagiran{adres != nullptr && sayfa_adresi_mi(adres), p.ayar.label};

  if (auto islem = yerlesik_islem(istek->komut)) {
    if (auto izin = izin_denetle(ic.baglam.izinler, islem->tesis, islem->islem, cagiran); !izin) {
      y.reddet(izin.error());
      return TRUE;
    }
    yerlesik_calistir(ic, p, *islem, istek->argumanlar, std::move(y));
    return TRUE;
  }
  if (!cagiran.yerel) {
    y.reddet(izin_yok_hatasi("", istek->komut));
    return TRUE;
  }
  KomutCagrisi cagri{istek->komut, std::move(istek->argumanlar), std::move(y), ic.durumlar};
  if (!ic.isleyici || !ic.isleyici(cagri)) cagri.yanit.reddet(komut_yok_hatasi(cagri.ad));
  return TRUE;
}

}  // namespace

void kopru_bagla(PencereIc& p, WebKitUserContentManager* icerik) {
  // The window's label first, then the bridge itself, both before any script of the page.
  const std::string etiket = "Object.defineProperty(window, '__CERCEVE_PENCERE__', {value: " +
                             nlohmann::json(p.ayar.label).dump() + "});";
  for (const std::string& kaynak : {etiket, std::string(p.uygulama->baglam.kopru_betigi)}) {
    WebKitUserScript* betik = webkit_user_script_new(kaynak.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                     WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(icerik, betik);
    webkit_user_script_unref(betik);
  }
  const std::string sinyal = std::string("script-message-with-reply-received::") + KOPRU_KANALI;
  g_signal_connect(icerik, sinyal.c_str(), G_CALLBACK(ileti_geldi), &p);
  webkit_user_content_manager_register_script_message_handler_with_reply(icerik, KOPRU_KANALI, nullptr);
}

void olay_ilet(UygulamaIc& ic, const std::string& hedef, std::string_view ad, const nlohmann::json& yuk) {
  // The event travels as a JSON string argument, never as script text built from data.
  const std::string metin = olay_metni(ad, yuk);
  for (auto& p : ic.pencereler) {
    if (p->gorunum == nullptr || (!hedef.empty() && p->ayar.label != hedef)) continue;
    GVariantBuilder b;
    g_variant_builder_init(&b, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&b, "{sv}", "ileti", g_variant_new_string(metin.c_str()));
    webkit_web_view_call_async_javascript_function(
        p->gorunum, "if (window.__CERCEVE_OLAY__) window.__CERCEVE_OLAY__(JSON.parse(ileti));", -1,
        g_variant_builder_end(&b), nullptr, nullptr, nullptr, nullptr, nullptr);
  }
}

Sonuc<void> UygulamaTutamaci::olay_yay(std::string_view ad, const nlohmann::json& yuk) const {
  if (!olay_adi_gecerli(ad)) return hata("invalid event name: " + std::string(ad));
  ana_dongude([ic = ic_, ad = std::string(ad), yuk] { olay_ilet(*ic, "", ad, yuk); });
  return {};
}

const DurumDeposu& UygulamaTutamaci::durumlar() const { return *ic_->durumlar; }

}  // namespace lk::cerceve
