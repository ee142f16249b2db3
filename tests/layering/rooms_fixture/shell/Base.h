// The ground: every room may include it.
#pragma once
