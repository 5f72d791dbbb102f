#pragma once

class TsSkinManager;
class TsSkinStyle;

// From now on style paints the skin manager holds and each skin it applies, and shown windows
// cross-fade into each (SkinTransitionPlayer); whatever manager style followed before, it follows
// no more. Without a manager, or once the manager is gone, style paints no skin. Naming the
// manager style follows already changes nothing.
void paintSkinsOf(TsSkinManager* manager, TsSkinStyle& style);
