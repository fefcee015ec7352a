#pragma once
// A small region table for registry tests:
//   河北省 130000 > 石家庄市 130100 > 长安区 130102, 桥西区 130104, 正定县 130123
//                > 唐山市 130200 > 路南区 130202
//   北京市 110000 > 东城区 110101 (a municipality's districts are its children)
// (provinces listed by RegionId: 河北省 first).
#include "base/program_folder.h"
#include "testing/scratch_database.h"

#include <QString>

void fillSmallRegions();

// A scratch database with the small region table, as the shared connection;
// its folder stands in for the program's folder ("password.txt" goes there).
class RegistryDatabase : public casemoor::ScratchDatabase {
public:
    RegistryDatabase() { fillSmallRegions(); }

private:
    casemoor::ProgramFolderOverride programFolder_{folder()};
};

int countRows(const QString& table);
