// CDataPoolConnector: out-of-line destructor; the observer and subject bases detach on their own.
#include "DataPoolConnector.h"

CDataPoolConnector::~CDataPoolConnector() {}
