#pragma once

namespace Nimbrel::Common {

// Which of a chest type's pictures a reward view shows.
enum class ItemImageType { ICON = 0, SMALL = 1, LARGE = 2 };

} // namespace Nimbrel::Common
