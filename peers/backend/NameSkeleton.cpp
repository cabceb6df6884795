/*
 * Turns a UTF-8 name into a key under which look-alike names compare equal, using ICU. Of converts
 * the text to UTF-16, folds it, takes the confusable skeleton, folds that again and converts back
 * to UTF-8, stopping at the first step that fails. The constructor opens the ICU checker once for
 * the object's life; if that fails, the reason is kept as text and returned by each later Of call.
 * The string conversions, foldings and skeleton each run twice, first to measure and then to fill
 * a buffer of that length.
 */
#include "peers/backend/NameSkeleton.h"

#include <unicode/unorm2.h>
#include <unicode/uspoof.h>
#include <unicode/ustring.h>
#include <unicode/utypes.h>

namespace NimbrelBackend {

namespace {

Engine::Result<std::u16string> ToUtf16(const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    // The measuring call has no room to write, so ICU reports a buffer overflow whenever there is
    // text to produce. That status is the expected one here; other failures, such as malformed
    // UTF-8, are real.
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return Engine::Error{std::string("not UTF-8: ") + u_errorName(status)};
    std::u16string out(static_cast<size_t>(length), u'\0');
    // ICU functions return at once when the status passed in already holds a failure, so the
    // overflow left by measuring must be cleared or the second call would write nothing.
    status = U_ZERO_ERROR;
    u_strFromUTF8(out.data(), length, nullptr, text.data(), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status))
        return Engine::Error{std::string("not UTF-8: ") + u_errorName(status)};
    return out;
}

// NFKC with case folding: full-width, compatibility and capital forms become the plain letters.
Engine::Result<std::u16string> FoldCase(const std::u16string& text) {
    UErrorCode status = U_ZERO_ERROR;
    // A shared instance that belongs to ICU, so it is never closed here.
    const UNormalizer2* fold = unorm2_getNFKCCasefoldInstance(&status);
    if (U_FAILURE(status))
        return Engine::Error{std::string("case folding: ") + u_errorName(status)};
    const int32_t length =
        unorm2_normalize(fold, text.data(), static_cast<int32_t>(text.size()), nullptr, 0, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return Engine::Error{std::string("case folding: ") + u_errorName(status)};
    std::u16string out(static_cast<size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    unorm2_normalize(fold, text.data(), static_cast<int32_t>(text.size()), out.data(), length, &status);
    if (U_FAILURE(status))
        return Engine::Error{std::string("case folding: ") + u_errorName(status)};
    return out;
}

} // namespace

NameSkeleton::NameSkeleton() {
    UErrorCode status = U_ZERO_ERROR;
    _checker = uspoof_open(&status);
    if (U_FAILURE(status)) {
        _openError = std::string("the confusable data cannot be loaded: ") + u_errorName(status);
        uspoof_close(_checker);
        // Of tells by this pointer alone whether the checker can be used, and the destructor then
        // has nothing left to close.
        _checker = nullptr;
    }
}

NameSkeleton::~NameSkeleton() {
    uspoof_close(_checker);
}

Engine::Result<std::string> NameSkeleton::Of(const std::string& name) const {
    if (!_checker)
        return Engine::Error{_openError};
    auto text = ToUtf16(name);
    if (!text)
        return text.error();
    // Folded before and after: the skeleton of a letter can be a capital or a compatibility form.
    auto folded = FoldCase(*text);
    if (!folded)
        return folded.error();
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uspoof_getSkeleton(_checker, 0, folded->data(),
                                              static_cast<int32_t>(folded->size()), nullptr, 0, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return Engine::Error{std::string("skeleton: ") + u_errorName(status)};
    std::u16string skeleton(static_cast<size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    uspoof_getSkeleton(_checker, 0, folded->data(), static_cast<int32_t>(folded->size()), skeleton.data(),
                       length, &status);
    if (U_FAILURE(status))
        return Engine::Error{std::string("skeleton: ") + u_errorName(status)};
    auto refolded = FoldCase(skeleton);
    if (!refolded)
        return refolded.error();
    status = U_ZERO_ERROR;
    int32_t bytes = 0;
    u_strToUTF8(nullptr, 0, &bytes, refolded->data(), static_cast<int32_t>(refolded->size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return Engine::Error{std::string("skeleton: ") + u_errorName(status)};
    std::string out(static_cast<size_t>(bytes), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8(out.data(), bytes, nullptr, refolded->data(), static_cast<int32_t>(refolded->size()),
                &status);
    if (U_FAILURE(status))
        return Engine::Error{std::string("skeleton: ") + u_errorName(status)};
    return out;
}

} // namespace NimbrelBackend
