/*
 * Limits the length of texts by counting characters and cutting at a byte position between two of
 * them. The functions for shown texts add a log line when something was cut.
 */
#include "core/text_bounds.hpp"

#include "core/log.hpp"
#include "host/base/utf8.hpp"

namespace cragholm {

namespace {

void logCut(std::string_view where) {
    print(
        "Texts> Cut a text of more than " + std::to_string(kDataTextMaxCharacters) + " characters",
        std::string(where));
}

// The byte length of the first `maxCharacters` characters.
std::size_t prefixBytes(std::string_view text, std::size_t maxCharacters) {
    std::size_t at = 0;
    for (std::size_t n = 0; n < maxCharacters && at < text.size(); ++n)
        at += host::utf8CharAt(text, at).length;
    return at;
}

}  // namespace

bool cutUtf8(std::string& text, std::size_t maxCharacters) {
    const std::size_t keep = prefixBytes(text, maxCharacters);
    // With "aé" (3 bytes), a limit of 1 keeps 1 byte and cuts; a limit of 2 keeps all 3 and
    // reports no cut.
    if (keep >= text.size()) return false;
    text.resize(keep);
    return true;
}

bool boundDataText(Json& value, std::size_t maxCharacters) {
    if (value.is_string()) return cutUtf8(value.get_ref<std::string&>(), maxCharacters);
    if (!value.is_object()) return false;
    // The cut is called before `|| cut` is evaluated, so the texts after the first shortened one
    // are still bounded.
    bool cut = false;
    for (auto& [lang, text] : value.items())
        if (text.is_string()) cut = cutUtf8(text.get_ref<std::string&>(), maxCharacters) || cut;
    return cut;
}

void boundShownText(Json& value, std::string_view where) {
    if (boundDataText(value)) logCut(where);
}

void boundShownText(std::string& text, std::string_view where) {
    if (cutUtf8(text, kDataTextMaxCharacters)) logCut(where);
}

}  // namespace cragholm
