#pragma once
// The input hooks of the program: the back action (Esc), Enter and every
// released key go to the scene manager, which hands them to the topmost
// shown scene that handles them. Back that no scene takes pauses the game
// and opens the exit prompt.
namespace cragholm {

// Installs the keyboard listener (once per input manager); it acts on key
// releases only: Esc runs backAction, Enter goes to onEnterButtonPressed,
// then every released key (Esc and Enter too) to onKeyPressed.
void hookBackEnterAndKeys();

// The back action: the click, then the scenes; when none takes it, the
// game pauses and the exit prompt opens (staying resumes the game).
void backAction();

}  // namespace cragholm
