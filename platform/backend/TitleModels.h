/*
 * Plain request and result records for title data, title news and the player's display name. A
 * macro in each record lists the fields that take part in JSON, while the defaulted equality
 * compares every member. A new member is therefore compared without further work but has to be
 * added to the macro's list by hand.
 */
#pragma once

#include "platform/JsonFields.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Backend {

struct GetTitleDataRequest {
    // An empty list is not the same as none: the two compare unequal.
    std::optional<std::vector<std::string>> Keys; // none: every key
    std::optional<std::string> OverrideLabel;
    NIMBREL_JSON_FIELDS(GetTitleDataRequest, Keys, OverrideLabel)
    bool operator==(const GetTitleDataRequest&) const = default;
};

struct GetTitleDataResult {
    // One value per key, held in key order rather than the order of arrival.
    std::map<std::string, std::string> Data;
    NIMBREL_JSON_FIELDS(GetTitleDataResult, Data)
    bool operator==(const GetTitleDataResult&) const = default;
};

struct GetTitleNewsRequest {
    std::optional<int> Count; // none: the service's default
    NIMBREL_JSON_FIELDS(GetTitleNewsRequest, Count)
    bool operator==(const GetTitleNewsRequest&) const = default;
};

struct TitleNewsItem {
    std::string NewsId;
    // Kept as text, so two spellings of the same moment compare unequal.
    std::string Timestamp;
    std::string Title;
    std::string Body;
    NIMBREL_JSON_FIELDS(TitleNewsItem, NewsId, Timestamp, Title, Body)
    bool operator==(const TitleNewsItem&) const = default;
};

struct GetTitleNewsResult {
    std::vector<TitleNewsItem> News; // in the service's order
    NIMBREL_JSON_FIELDS(GetTitleNewsResult, News)
    bool operator==(const GetTitleNewsResult&) const = default;
};

struct UpdateUserTitleDisplayNameRequest {
    std::string DisplayName;
    NIMBREL_JSON_FIELDS(UpdateUserTitleDisplayNameRequest, DisplayName)
    bool operator==(const UpdateUserTitleDisplayNameRequest&) const = default;
};

struct UpdateUserTitleDisplayNameResult {
    std::string DisplayName; // as stored
    NIMBREL_JSON_FIELDS(UpdateUserTitleDisplayNameResult, DisplayName)
    bool operator==(const UpdateUserTitleDisplayNameResult&) const = default;
};

} // namespace Platform::Backend
