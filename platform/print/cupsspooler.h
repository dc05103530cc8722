#pragma once

// Inside of the printer layer: what it asks of the CUPS scheduler itself,
// where Qt's print support would not say or would ask too much. Only
// platform/print/*.cpp include this; texts are UTF-8 as the scheduler gives
// them.

#include <string>
#include <vector>

namespace vlx::cups {

struct Destination {
    std::string name;
    std::string info;          // the description, may be empty
    std::string makeAndModel;  // the driver
    bool isDefault = false;
};

// The scheduler's queues in its order, without instances; empty when it has
// none or cannot be reached. One request, however many queues there are.
std::vector<Destination> destinations();
// The default queue (LPDEST, PRINTER, lpoptions, the scheduler's), or "".
std::string defaultDestination();
bool exists(const std::string& queue);
// True when the queue's jobs default to a landscape sheet: the user's
// options for it first, else the scheduler's default for it.
bool defaultsToLandscape(const std::string& queue);

// What a job asks of the queue besides its pages.
struct JobOptions {
    std::string media;  // the paper's name, such as "A4" or "Letter"
    int copies = 1;
    std::string sides;  // "one-sided", "two-sided-long-edge", ...
    bool landscape = false;
    bool monochrome = false;
};

// Hands the PDF `file` to `queue` as one job named `title`. The job's id, or
// 0 when the scheduler refused it or could not be reached; `error` then
// holds its answer.
int submit(const std::string& queue, const std::string& file, const std::string& title,
           const JobOptions& options, std::string& error);

}  // namespace vlx::cups
