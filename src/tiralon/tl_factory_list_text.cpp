// The factory's creators of the list view and the bitmap text.
#include "tiralon/extras/bitmaptext/tl_bitmap_text.hpp"
#include "tiralon/extras/listview/tl_list_view.hpp"
#include "tiralon/tl_factory.hpp"

namespace cragholm {

// The fields are filled in before init runs on the list. The box is used only when all four of its
// values are present, and a present 0 counts; left 100 with width 400 gives x 300. Otherwise x and
// y are taken as they are.
std::shared_ptr<TLListView> TLFactory::createList(const std::string& name,
                                                  const TLListParams& params) {
    auto list = TLListView::create();
    list->name = name;
    list->options = params.options;
    list->elements = params.elements;
    if (params.width && params.height && params.left && params.top) {
        list->setX(*params.left + *params.width / 2);
        list->setY(*params.top + *params.height / 2);
    } else {
        list->setX(params.x);
        list->setY(params.y);
    }
    list->canScrollY = params.canScrollY;
    list->init();
    return list;
}

std::shared_ptr<TLBitmapText> TLFactory::createBitmapText(const std::string& string,
                                                          const TLBitmapTextParams& params) {
    auto text = TLBitmapText::create();
    text->initWith(string, params.image, params.charcodes, params.charWidth, params.charHeight,
                   params.top, params.left, params.layer);
    // Dividing by 2.0 keeps the half of an odd size: left 10 with a character 15 wide gives x
    // 17.5.
    text->assignX(params.left + params.charWidth / 2.0);
    text->assignY(params.top + params.charHeight / 2.0);
    // Falls back to the main group, and joins none if that is not set either.
    auto group = params.parentGroup ? params.parentGroup : mainGroup();
    if (group) group->insert(text);
    return text;
}

}  // namespace cragholm
