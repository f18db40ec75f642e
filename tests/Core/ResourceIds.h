// Test helper: resource and data-pool IDs from plain numbers, one definition for every test.
#ifndef TESTS_RESOURCEIDS_H
#define TESTS_RESOURCEIDS_H

#include "GUIDataPoolResources.h"
#include "GUIGeneralResources.h"
#include "GUIImageResources.h"

inline DataPoolResource_t DP(int i) { return static_cast<DataPoolResource_t>(i); }
inline ImageResource_t Img(int i) { return static_cast<ImageResource_t>(i); }
inline GeneralResource_t Res(int i) { return static_cast<GeneralResource_t>(i); }

#endif
