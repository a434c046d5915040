#pragma once
// Resources of the toolkit's test programs, made at build time.

// 32 x 16 pixels: the left half red, the right half blue.
#define FIXTURE_HALVES 901
// A black cross, 32 x 32 and 16 x 16.
#define FIXTURE_ICON 902

// The demo: a scene like the main window's, the same with a red cross, and
// a dark picture for a notice.
#define DEMO_SCENE 911
#define DEMO_SCENE_RED 912
#define DEMO_NOTICE 913
