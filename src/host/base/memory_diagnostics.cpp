/*
 * Gathers heap counters from the C library and page counts from the kernel as named byte figures,
 * and gives free heap memory back on request.
 */
#include "host/base/memory_diagnostics.hpp"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace cragholm::host {

std::vector<std::pair<std::string, double>> ProcessMemoryDiagnostics::usage() {
    std::vector<std::pair<std::string, double>> figures;
    const struct mallinfo2 info = mallinfo2();
    figures.emplace_back("heap_in_use", static_cast<double>(info.uordblks));
    figures.emplace_back("heap_free", static_cast<double>(info.fordblks));
    figures.emplace_back("heap_mapped", static_cast<double>(info.hblkhd));
    // statm: total and resident sizes in pages.
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    // When the file cannot be read, both figures are left out rather than given as zero. With
    // pages of 4096 bytes, 2000 resident pages are reported as 8192000.
    if (statm >> pages >> resident) {
        const double pageSize = static_cast<double>(sysconf(_SC_PAGESIZE));
        figures.emplace_back("virtual", pages * pageSize);
        figures.emplace_back("resident", resident * pageSize);
    }
    return figures;
}

void ProcessMemoryDiagnostics::collectGarbage() {
    // The 0 asks for no spare room to be kept at the top of the heap.
    malloc_trim(0);
}

template <>
MemoryDiagnostics& defaultPort<MemoryDiagnostics>() {
    static ProcessMemoryDiagnostics process;
    return process;
}

}  // namespace cragholm::host
