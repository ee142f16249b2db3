// The firmware's lowest room.
#pragma once
