// The editor may open the library's window.
#pragma once
#include "../library/Shelf.h"
