// CGUIVideoDecoder: the interface's out-of-line members.
#include "GUIVideoDecoder.h"

CGUIVideoDecoder::CGUIVideoDecoder() {}

CGUIVideoDecoder::~CGUIVideoDecoder() {}
