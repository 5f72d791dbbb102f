#pragma once

// Tells assistive technology what the skinned controls are: a TsLabel is a label whose name is
// its caption (Qt would see a bare widget without text, since the label paints its caption
// itself), a TsPanel a group that its owner may name. Safe to call any number of times.
void installSkinAccessibility();
