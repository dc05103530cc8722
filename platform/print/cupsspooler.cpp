/*
 * Puts questions and jobs to the CUPS scheduler over the library's default connection and turns
 * the answers into plain C++ values. No function keeps state for the next, so a queue found by one
 * call may be gone by another. What CUPS allocates for queues and responses is held by small
 * owners that free it on each return path. Failure comes back as an empty value, false or 0, and
 * only submitting a job also gives a reason.
 */
#include "platform/print/cupsspooler.h"

#include <cups/cups.h>

#include <cstdlib>
#include <memory>

namespace vlx::cups {

namespace {

// The count and the array come from one call and must be freed together; a copy would free the
// same array twice, so copying is deleted.
struct DestList {
    int count = 0;
    cups_dest_t* dests = nullptr;
    DestList() { count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests); }
    ~DestList() { cupsFreeDests(count, dests); }
    DestList(const DestList&) = delete;
    DestList& operator=(const DestList&) = delete;
};

// A single destination from CUPS is freed as an array of one.
struct FreeDest {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using DestPtr = std::unique_ptr<cups_dest_t, FreeDest>;

struct FreeResponse {
    void operator()(ipp_t* response) const { ippDelete(response); }
};

// A missing option gives "", the same as an empty value; a std::string must not be built from
// null.
std::string option(const cups_dest_t& dest, const char* name) {
    const char* value = cupsGetOption(name, dest.num_options, dest.options);
    return value ? value : "";
}

bool isLandscape(int orientation) {
    return orientation == IPP_ORIENT_LANDSCAPE || orientation == IPP_ORIENT_REVERSE_LANDSCAPE;
}

}  // namespace

std::vector<Destination> destinations() {
    std::vector<Destination> out;
    DestList list;
    for (int i = 0; i < list.count; ++i) {
        const cups_dest_t& dest = list.dests[i];
        // An instance is a set of the user's options on a queue, not a queue.
        if (dest.instance) continue;
        out.push_back({dest.name, option(dest, "printer-info"),
                       option(dest, "printer-make-and-model"), dest.is_default != 0});
    }
    return out;
}

std::string defaultDestination() {
    // Asked for alone, not picked from the list: the list costs more with
    // every queue.
    DestPtr dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
    return dest ? dest->name : "";
}

bool exists(const std::string& queue) {
    if (queue.empty()) return false;
    return DestPtr(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr)) != nullptr;
}

bool defaultsToLandscape(const std::string& queue) {
    DestPtr dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr));
    if (!dest) return false;
    // The user's own setting decides either way: "4" is landscape and gives true, "3" is portrait
    // and gives false without a request to the scheduler. Text that is no number becomes 0, which
    // is not landscape.
    const std::string own = option(*dest, "orientation-requested");
    if (!own.empty()) return isLandscape(std::atoi(own.c_str()));
    if (cupsGetOption("landscape", dest->num_options, dest->options)) return true;
    // The scheduler's default, asked for alone: all of the queue's
    // attributes would cost several times as much.
    const std::string uri = option(*dest, "printer-uri-supported");
    if (uri.empty()) return false;
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "orientation-requested-default");
    // cupsDoRequest frees the request whatever the outcome, so only the response needs an owner.
    std::unique_ptr<ipp_t, FreeResponse> response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    if (!response) return false;
    // Only a value of enum type is found; an answer without one counts as not landscape.
    ipp_attribute_t* orientation =
        ippFindAttribute(response.get(), "orientation-requested-default", IPP_TAG_ENUM);
    return orientation && isLandscape(ippGetInteger(orientation, 0));
}

int submit(const std::string& queue, const std::string& file, const std::string& title,
           const JobOptions& options, std::string& error) {
    int count = 0;
    cups_option_t* list = nullptr;
    // Each cupsAddOption may move the list and returns its new length, so both are carried from
    // call to call.
    if (!options.media.empty()) count = cupsAddOption("media", options.media.c_str(), count, &list);
    if (options.copies > 1)
        count = cupsAddOption("copies", std::to_string(options.copies).c_str(), count, &list);
    if (!options.sides.empty()) count = cupsAddOption("sides", options.sides.c_str(), count, &list);
    if (options.landscape) count = cupsAddOption("landscape", "", count, &list);
    if (options.monochrome) count = cupsAddOption("print-color-mode", "monochrome", count, &list);
    const int job =
        cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.c_str(), file.c_str(), title.c_str(), count, list);
    cupsFreeOptions(count, list);
    // Both the job's id and the scheduler's last answer must say yes.
    const ipp_status_t status = cupsLastError();
    // The range takes in successes with a remark, such as attributes ignored or substituted.
    if (job > 0 && status >= IPP_STATUS_OK && status <= IPP_STATUS_OK_EVENTS_COMPLETE) return job;
    error = ippErrorString(status);
    // The detail is added only when it says more than the status name already in the error.
    if (const char* text = cupsLastErrorString(); text && *text && error != text) {
        error += ": ";
        error += text;
    }
    return 0;
}

}  // namespace vlx::cups
