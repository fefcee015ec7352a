#pragma once
// How the shell opens the windows of the agency registry.
namespace casemoor {

// The first-run registration window; true when an agency was registered.
bool openRegistration();
// The modification window of the own agency (menu "修改本机关信息").
void openOwnAgencyModification();
// The subordinate-agency registry (menu "下级机关管理").
void openSubordinateRegistry();

} // namespace casemoor
