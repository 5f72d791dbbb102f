#pragma once

// Registers the resources compiled into the static library; call once before using any of them.
void initKvaltorResources();
