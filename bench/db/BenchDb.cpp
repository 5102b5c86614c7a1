// Opening a 100,000-row, 10-column result into a dataset and reading every field once, against a bare
// libpq loop over the same result; and the dataset's memory against the result's text size. The two are
// timed in alternating rounds and their medians compared, so a busy machine slows both alike.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include <malloc.h>

#include <libpq-fe.h>

#include "db/Database.h"
#include "db/Query.h"

namespace {

// Both sides send this same text, so the server does the same work for each and only the client
// side differs.
const char* const selectAll = "SELECT * FROM bench_t ORDER BY id";
constexpr int rounds = 9;

double millisecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes the times by value, so sorting leaves the caller's list in round order. With 9 rounds the
// index is 9 / 2 = 4, the fifth smallest; an even count would give the upper of the two middle
// values. The list must not be empty.
double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

} // namespace

int main()
{
    db::Database database;
    database.open();
    // The ANALYZE gives the planner its statistics before the first timed round.
    database.exec(
        "DROP TABLE IF EXISTS bench_t;"
        "CREATE TABLE bench_t AS SELECT g AS id, g::bigint * 10 AS big, 'CODE' || g AS code,"
        " 'description of item ' || g AS description, (g * 1.2345)::numeric(14,4) AS price,"
        " g * 0.5::float8 AS weight, date '2024-01-01' + g % 365 AS day,"
        " (timestamp '2024-01-01' + g * interval '1 minute')::timestamp(0) AS stamp, g % 2 = 0 AS flag,"
        " 'Ação ' || g % 100 AS accented FROM generate_series(1, 100000) g;"
        "ANALYZE bench_t");

    PGconn* conn = PQconnectdb("");
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "cannot connect: %s", PQerrorMessage(conn));
        return 1;
    }
    // Both loops add to this sum and it is printed at the end, so that the compiler cannot drop
    // the reads. The two add different amounts, so it does not compare their results.
    size_t checksum = 0;
    size_t textBytes = 0;
    size_t resultHeap = 0;
    const auto bare = [&] {
        const size_t before = heapInUse();
        PGresult* res = PQexec(conn, selectAll);
        // Read while the result is still held and before the loop. Each round overwrites it, so
        // the figure printed is the last round's.
        resultHeap = heapInUse() - before;
        // Starts again each round, so that the size is that of one result and not of all the
        // rounds.
        textBytes = 0;
        const int rows = PQntuples(res);
        const int cols = PQnfields(res);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const int length = PQgetlength(res, r, c);
                textBytes += length;
                // A null adds nothing; other values add their first byte and their length, so
                // "CODE1" adds 67 + 5 = 72.
                checksum += PQgetisnull(res, r, c) ? 0 : size_t(PQgetvalue(res, r, c)[0]) + length;
            }
        PQclear(res);
    };

    db::Query query;
    query.setDatabase(&database);
    query.sql() << selectAll;
    size_t dataSetHeap = 0;
    const auto dataSet = [&] {
        // Closed before the baseline is read, so that what the close releases is not subtracted
        // from what the open takes. The last round leaves the query open for the figures printed
        // below.
        query.close();
        const size_t before = heapInUse();
        query.open();
        dataSetHeap = heapInUse() - before;
        const auto& fields = query.fields();
        for (query.first(); !query.eof(); query.next())
            for (db::Field* field : fields)
                checksum += field->value().isNull() ? 0 : 1;
    };

    std::vector<double> bareTimes;
    std::vector<double> dataSetTimes;
    for (int round = 0; round < rounds; ++round) {
        // The side that goes first changes each round, so that neither one always finds the
        // server's cache warmed by the other.
        if (round % 2 == 0) {
            bareTimes.push_back(millisecondsOf(bare));
            dataSetTimes.push_back(millisecondsOf(dataSet));
        } else {
            dataSetTimes.push_back(millisecondsOf(dataSet));
            bareTimes.push_back(millisecondsOf(bare));
        }
    }
    PQfinish(conn);
    const double bareTime = median(bareTimes);
    const double dataSetTime = median(dataSetTimes);

    std::printf("rows %d, columns %d (checksum %zu)\n", query.recordCount(), int(query.fields().size()),
                checksum);
    std::printf("medians of %d alternating rounds:\n", rounds);
    std::printf("bare libpq loop:            %8.1f ms\n", bareTime);
    std::printf("dataset open + read fields: %8.1f ms\n", dataSetTime);
    std::printf("time ratio:                 %8.2f (target within 2)\n", dataSetTime / bareTime);
    std::printf("result text size:           %8.2f MB\n", textBytes / 1e6);
    std::printf("libpq result heap:          %8.2f MB\n", resultHeap / 1e6);
    std::printf("dataset memory (own count): %8.2f MB\n", query.memoryUsage() / 1e6);
    std::printf("dataset heap (malloc):      %8.2f MB\n", dataSetHeap / 1e6);
    // Measured against the bytes of the values alone, not against the heap of the libpq result.
    std::printf("memory ratio:               %8.2f (target within 3)\n",
                double(dataSetHeap) / double(textBytes));
    return 0;
}
