// Answers to the page's calls, through WebKit's script-message reply.
#include "cerceve/gtk/ic.hpp"

namespace lk::cerceve {

void YanitDurumu::gonder(const std::string& metin) {
  JSCValue* deger = jsc_value_new_string(js, metin.c_str());
  webkit_script_message_reply_return_value(yanit, deger);
  g_object_unref(deger);
}

YanitDurumu::~YanitDurumu() {
  if (!verildi.exchange(true)) gonder(ret_metni("command " + komut + " was not answered"));
  webkit_script_message_reply_unref(yanit);
  g_object_unref(js);
}

std::shared_ptr<YanitDurumu> yanit_durumu(WebKitScriptMessageReply* yanit, JSCContext* js, std::string komut) {
  auto* d = new YanitDurumu;
  d->yanit = webkit_script_message_reply_ref(yanit);
  d->js = JSC_CONTEXT(g_object_ref(js));
  d->komut = std::move(komut);
  // The last holder may be a worker thread; the WebKit objects are released on the main thread.
  return std::shared_ptr<YanitDurumu>(d, [](YanitDurumu* y) { ana_dongude([y] { delete y; }); });
}

void Yanitlayici::coz(nlohmann::ordered_json deger) {
  if (!d_ || d_->verildi.exchange(true)) return;
  ana_dongude([d = d_, metin = cozum_metni(deger)] { d->gonder(metin); });
}

void Yanitlayici::reddet(std::string mesaj) {
  if (!d_ || d_->verildi.exchange(true)) return;
  ana_dongude([d = d_, metin = ret_metni(mesaj)] { d->gonder(metin); });
}

}  // namespace lk::cerceve
