#pragma once

#include <functional>

class TInfo2Item;
class TInfo2Items;

// Hands imported entries to the server of a server database, under `parent` (null: the top level); false when the
// server refused. The server client plugs in here.
using TServerImport = std::function<bool(const TInfo2Items& items, TInfo2Item* parent)>;
