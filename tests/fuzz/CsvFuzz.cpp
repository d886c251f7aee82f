// The CSV reader and its typed cells: any text either parses or is refused with the
// documented exception, and every cell read either gives a value or its documented refusal.

#include <stdexcept>

#include "foundation/CSVProvider.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Quorvel::CSVDataTable table;
    try {
        table = Quorvel::CSVProvider::ParserCsvWithText(nffuzz::Text(data, size));
    } catch (const std::invalid_argument&) {
        return 0;
    }
    for (const Quorvel::CSVDataRow& row : table.rows) {
        for (const std::string& header : row.headers) {
            (void)row.GetStringValue(header);
            try {
                (void)row.GetIntValue(header);
            } catch (const std::invalid_argument&) {
            } catch (const std::overflow_error&) {
            }
            try {
                (void)row.GetFloatValue(header);
            } catch (const std::invalid_argument&) {
            } catch (const std::overflow_error&) {
            }
        }
    }
    return 0;
}
