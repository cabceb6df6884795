#pragma once

#include "shell/tutorial/HelperDescriptorType.h"

#include <string>
#include <vector>

namespace Nimbrel::Scene {

// Index of the character's body picture.
enum class BODIES { BODY_1, BODY_2, BODY_3, BODY_4, BODY_5, BODY_6, BODY_7, BODY_8, BODY_9 };

// Index of the face sprite, FACE_1 0 to FACE_30 29.
enum class FACES {
    FACE_1,
    FACE_2,
    FACE_3,
    FACE_4,
    FACE_5,
    FACE_6,
    FACE_7,
    FACE_8,
    FACE_9,
    FACE_10,
    FACE_11,
    FACE_12,
    FACE_13,
    FACE_14,
    FACE_15,
    FACE_16,
    FACE_17,
    FACE_18,
    FACE_19,
    FACE_20,
    FACE_21,
    FACE_22,
    FACE_23,
    FACE_24,
    FACE_25,
    FACE_26,
    FACE_27,
    FACE_28,
    FACE_29,
    FACE_30
};

// One line of dialogue; name and text are localization terms.
struct Message {
    std::string name;
    std::string text;
    BODIES body = BODIES::BODY_1;
    FACES face = FACES::FACE_1;
    bool vibrate = false; // shake the character once it has slid in

    bool operator==(const Message&) const = default;
};

// One entry of a dialogue: its messages are shown one per tap.
struct MessageDescriptor {
    std::string id;         // reported when the dialogue closes
    std::string descripton; // an author's note
    float delay = 0;
    std::vector<Message> messages;

    bool operator==(const MessageDescriptor&) const = default;
};

// A dialogue asset: entries played one after the other in one dialogue.
class BaseMessagesDescriptor : public HelperDescriptor {
public:
    HelperDescriptorType helperDescriptorType = HelperDescriptorType::DialogHelper;
    std::vector<MessageDescriptor> descriptors;
};

// Typed kinds for the screens' own lists; no fields or behaviour of their own.
class DialogDescriptors : public BaseMessagesDescriptor {};
class OnboardingBattleMessagesDescriptor : public BaseMessagesDescriptor {};
class OnboardingFleetMessagesDescriptor : public BaseMessagesDescriptor {};
class OnboardingHomeMessagesDescriptor : public BaseMessagesDescriptor {};
class OnboardingSkillMessagesDescriptor : public BaseMessagesDescriptor {};

} // namespace Nimbrel::Scene
