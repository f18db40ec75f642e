// Test helper: the paths of the Debian fonts the tests draw with.
#ifndef TESTS_FONTFILES_H
#define TESTS_FONTFILES_H

constexpr const char* cpcDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* cpcDejaVuSansMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

#endif
