#pragma once
// Loading the pictures of entities, board tiles, doors, door keys, quests
// and campaign packages: each path follows its rule (entities/entity_images)
// and goes, with the caller's options, to the factory's createImage. A
// missing picture is the factory's concern: it logs nothing here and gives
// no object.
#include <memory>
#include <string>

#include "tiralon/tl_factory.hpp"

namespace cragholm {

class Entity;

// `loadImage` of an entity record; null when it has no base class id or the
// picture cannot be loaded.
std::shared_ptr<TLObject> loadEntityImage(Entity& entity, const std::string& type = "",
                                          const TLPlaceOptions& options = {});
// `loadImage` of a board tile; null when the image id or source class is empty.
std::shared_ptr<TLObject> loadBoardTileImage(const std::string& imageId,
                                             const std::string& sourceClass,
                                             const std::string& sourcePackage,
                                             const TLPlaceOptions& options = {});
// `loadImage` of a door, open or closed.
std::shared_ptr<TLObject> loadDoorImage(bool open, const std::string& imageId,
                                        const std::string& sourceClass,
                                        const std::string& sourcePackage,
                                        const TLPlaceOptions& options = {});
// `loadKeyImage` of a door: the key's picture or its icon.
std::shared_ptr<TLObject> loadKeyImage(const std::string& keyId, bool icon,
                                       const TLPlaceOptions& options = {});

}  // namespace cragholm
