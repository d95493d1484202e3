/*
 * Turns a deal record into a table by taking cards off the stock's end, column by column, and
 * rebuilds the record from a fresh table by walking the same path backwards.
 */
#include "table/dealing.h"

namespace table {

Table dealt(const DealRecord& record) {
    Table table;
    table.stock.assign(record.begin(), record.end());
    for (int column = 0; column < kColumns; ++column) {
        for (int place = 0; place <= column; ++place) {
            table.columns[column].push_back(table.stock.back());
            table.stock.pop_back();
        }
        table.faceDown[column] = column;
    }
    return table;
}

Table dealt(const std::array<std::uint8_t, kCardCount>& record) {
    DealRecord ids;
    for (int i = 0; i < kCardCount; ++i) ids[i] = record[i];
    return dealt(ids);
}

DealRecord dealRecordOf(const Table& fresh) {
    DealRecord record{};
    std::size_t k = 0;
    for (int id : fresh.stock) record[k++] = id;
    // The last card dealt comes first: column 6's top card goes to index 24, column 0's only card
    // to 51.
    for (int column = kColumns - 1; column >= 0; --column)
        for (int place = column; place >= 0; --place) record[k++] = fresh.columns[column][place];
    return record;
}

}  // namespace table
