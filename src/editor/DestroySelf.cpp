#include "editor/DestroySelf.h"
