#pragma once
// Puts the campaign list and its quest popup behind the village's quest
// selection hook.
namespace cragholm {

void installQuestScreens();

}  // namespace cragholm
