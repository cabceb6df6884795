#pragma once

// Which of a chest type's three pictures a slot shows.
enum class ChestImageType { Large = 0, Small = 1, Icon = 2 };
