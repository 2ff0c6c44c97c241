// Another process using a database file, for the exclusive-access tests:
//   db_lock_holder read|write|exclusive <file>  takes that lock, prints "locked" and keeps the lock
//                                               until its standard input closes;
//   db_lock_holder probe <file>                 prints "ok" when the file can be read at once,
//                                               "busy" when another connection locks it out.
#include <cstdio>
#include <iostream>
#include <string>

#include <sqlite3.h>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const std::string mode = argv[1];
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[2], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::printf("error %s\n", sqlite3_errmsg(db));
        sqlite3_close(db);
        return 2;
    }
    const auto exec = [db](const char* sql) {
        return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    };

    if (mode == "probe") {
        const int rc = exec("SELECT count(*) FROM sqlite_master");
        std::puts(rc == SQLITE_OK ? "ok" : ((rc & 0xff) == SQLITE_BUSY ? "busy" : "error"));
        sqlite3_close(db);
        return rc == SQLITE_OK ? 0 : 1;
    }

    // A read transaction keeps its shared lock until it ends.
    const char* begin = mode == "read" ? "BEGIN; SELECT count(*) FROM sqlite_master;"
        : mode == "write"              ? "BEGIN IMMEDIATE"
                                       : "BEGIN EXCLUSIVE";
    if (exec(begin) != SQLITE_OK) {
        std::printf("error %s\n", sqlite3_errmsg(db));
        sqlite3_close(db);
        return 2;
    }
    std::puts("locked");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) { }
    exec("ROLLBACK");
    sqlite3_close(db);
    return 0;
}
