/*
 * Gives the dialog tests one open connection and one filled table, both made on the first call and
 * reused afterwards.
 */
#pragma once

#include <memory>

#include "TestDatabase.h"
#include "U_Datamodule_Library.h"
#include "db/Database.h"

/// The database Data_Base the search dialogs run on, with a small table of names, numbers and dates.
inline db::Database& pesquisaDatabase()
{
    // An inline function has a single static for all the files that include it, so the table is
    // created once per process. Row 4 has a null name, which no comparison matches.
    static std::unique_ptr<db::Database> database = [] {
        testsupport::testDatabase().exec(
            "create table pesq (id int, nome varchar(40), valor numeric(10,3), dia date, momento "
            "timestamp(0), ativo int);"
            "insert into pesq values "
            "(1, 'AÇÃO ESPECIAL', 35.5, '2024-03-05', '2024-03-05 00:00', 1),"
            "(2, 'O''Brien 50%', 12, '2024-12-25', '2024-12-25 14:30', 0),"
            "(3, 'C:\\dir_x', 7.125, null, null, 1),"
            "(4, null, null, null, null, 1);");
        auto db = std::make_unique<db::Database>();
        db->setDatabaseName(Data_Base);
        db->open(QString::fromStdString(testsupport::testDatabase().conninfo()));
        return db;
    }();
    return *database;
}
