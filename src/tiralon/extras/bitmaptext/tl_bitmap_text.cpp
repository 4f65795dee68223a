/*
 * Turns a string into a row of sprites, one per byte, each showing the frame that a lookup table
 * gives for its byte. initWith() builds that table from the character list before it prints,
 * because printText() reads it through frameOf(). A later setText() prints again with the stored
 * cell size and the same table, so writing charcodes alone does not change which frames are shown.
 */
#include "tiralon/extras/bitmaptext/tl_bitmap_text.hpp"

#include "tiralon/tl_factory.hpp"
#include "tiralon/tl_object.hpp"

namespace cragholm {

std::shared_ptr<TLBitmapText> TLBitmapText::create() {
    return std::shared_ptr<TLBitmapText>(new TLBitmapText());
}

TLBitmapText::Keys TLBitmapText::stringToTableKeys(const std::string& string) {
    Keys keys;
    // A repeated byte overwrites its earlier entry: "ABA" gives A 3 and B 2 with size 3, so size
    // can exceed the number of entries.
    for (std::size_t i = 0; i < string.size(); ++i)
        keys.table[static_cast<unsigned char>(string[i])] = static_cast<int>(i) + 1;
    keys.size = static_cast<int>(string.size());
    return keys;
}

std::pair<std::vector<unsigned char>, int> TLBitmapText::stringToTable(const std::string& string) {
    std::vector<unsigned char> bytes(string.begin(), string.end());
    return {bytes, static_cast<int>(string.size())};
}

std::optional<int> TLBitmapText::frameOf(unsigned char byte) const {
    auto it = charsConversionTable.find(byte);
    if (it == charsConversionTable.end()) return std::nullopt;
    return it->second;
}

std::shared_ptr<TLBitmapText> TLBitmapText::initWith(const std::string& string,
                                                     const std::string& imagePath,
                                                     const std::string& characterList,
                                                     int frameWidth, int frameHeight,
                                                     double topCorner, double leftCorner,
                                                     std::optional<std::string> onLayer) {
    image = imagePath;
    charcodes = characterList;
    charWidth = frameWidth;
    charHeight = frameHeight;
    top = topCorner;
    left = leftCorner;
    layer = std::move(onLayer);
    auto keys = stringToTableKeys(charcodes);
    charsConversionTable = std::move(keys.table);
    conversionSize = keys.size;
    // printText() takes its origin from x() and y(), so the position is reset before the call.
    if (prop) prop->setLoc(0, 0);
    lastx = 0;
    lasty = 0;
    printText(string, frameWidth, frameHeight);
    name = string;
    visible = true;
    return std::static_pointer_cast<TLBitmapText>(shared_from_this());
}

void TLBitmapText::printText(const std::string& string, int frameWidth, int frameHeight) {
    // Walks a copy, so the loop holds whatever remove() does to the group's own list.
    const auto old = displayObjects;
    for (const auto& c : old)
        c->remove();
    displayObjects.clear();
    numChildren = 0;
    levels = {1};

    const double x0 = x(), y0 = y();
    for (std::size_t k = 0; k < string.size(); ++k) {
        auto c = TLFactory::createAnim(image, frameWidth, frameHeight, 0, 0, 1, 1, layer);
        if (!c) continue;  // the picture did not load (the cache has said so)
        if (auto f = frameOf(static_cast<unsigned char>(string[k]))) {
            c->assignFrame(*f);
        } else {
            // A byte the character list lacks keeps its place but shows nothing.
            c->setVisible(false);
        }
        // The place follows k, not the number of sprites made, so a skipped byte leaves a gap:
        // with x0 at 0 and a width of 8, the byte at k = 3 starts at 24.
        c->setLocation(x0 + static_cast<double>(k) * frameWidth, y0);
        insert(c);
    }
    text = string;
}

}  // namespace cragholm
