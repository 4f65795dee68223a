#pragma once
// A string drawn in a bitmap font: one picture holds the glyphs as equal
// frames in a grid (numbered from 1, left to right, then top to bottom), and
// a character list tells which frame draws which byte (the byte at position
// k, from 1, is frame k). Each byte of the string becomes an animated
// sprite showing its frame; the text is a group of them, so moving the text
// moves them all.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tiralon/tl_group.hpp"

namespace cragholm {

class TLBitmapText : public TLGroup {
  public:
    static std::shared_ptr<TLBitmapText> create();

    std::string getType() const override { return "TLBitmapText"; }

    // Stores the fields, builds the conversion table, starts empty at (0, 0),
    // prints the text, takes the text as its name and returns itself.
    std::shared_ptr<TLBitmapText> initWith(const std::string& string, const std::string& imagePath,
                                           const std::string& characterList, int frameWidth,
                                           int frameHeight, double topCorner, double leftCorner,
                                           std::optional<std::string> onLayer);
    // Replaces the character objects: byte k (from 0) at (x + k * width, y).
    void printText(const std::string& string, int frameWidth, int frameHeight);
    void setText(const std::string& string) { printText(string, charWidth, charHeight); }
    const std::string& getText() const { return text; }

    // Each byte to its last position in the string (from 1), and the length.
    struct Keys {
        std::map<unsigned char, int> table;
        int size = 0;
    };
    static Keys stringToTableKeys(const std::string& string);
    // The bytes in order, and the length.
    static std::pair<std::vector<unsigned char>, int> stringToTable(const std::string& string);

    // The frame of a byte; absent for a byte the character list lacks.
    std::optional<int> frameOf(unsigned char byte) const;

    std::string charcodes;
    std::map<unsigned char, int> charsConversionTable;
    int conversionSize = 0;
    std::string image;
    int charWidth = 0, charHeight = 0;
    double left = 0, top = 0;
    std::optional<std::string> layer;
    std::string text;

  private:
    TLBitmapText() = default;
};

// What the factory's createBitmapText takes (everything but layer and
// parentGroup is needed).
struct TLBitmapTextParams {
    std::string image;
    std::string charcodes;
    double top = 0, left = 0;
    int charWidth = 0, charHeight = 0;
    std::optional<std::string> layer;      // none: the characters are not drawn
    std::shared_ptr<TLGroup> parentGroup;  // the main group when none
};

}  // namespace cragholm
