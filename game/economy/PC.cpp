#include "game/economy/PC.h"

#include <nlohmann/json.hpp>

#include "game/data/ContentRecords.h"

namespace quillow {

void PC::Configure(const nlohmann::json& fields) { ReadField(fields, "item", item); }

}  // namespace quillow
