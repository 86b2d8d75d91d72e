/*
 * Holds a roundabout as four separately allocated parts (data, geometry, vpath, acc) plus settings
 * and prompt pointers, and copies, loads and saves them. Initialize makes a fresh set of parts and
 * is used by both the constructor and CopyDataTo. Loading and saving handle the roundabout data
 * through ProjectFile, then the accident and view settings through the settings object, so
 * settings must be set before either call.
 */
#include "roundabout/roundabout.h"

#include "geometry/run_time_error.h"
#include "model/file_object.h"
#include "model/project_file.h"
#include "model/settings.h"

namespace tolve {

namespace {

// The classic "object variable not set" run-time error.
constexpr int ErrObjectNotSet = 91;

// A null settings pointer becomes RunTimeError with ErrObjectNotSet instead of being dereferenced.
SettingsClass& RequireSettings(SettingsClass* settings)
{
    if (settings == nullptr)
        throw RunTimeError(ErrObjectNotSet, "Object variable or With block variable not set");
    return *settings;
}

} // namespace

RoundaboutClass::RoundaboutClass()
{
    Initialize();
}

void RoundaboutClass::Initialize()
{
    InitRoundaboutData();
    InitRoundaboutGeometry();
    InitRoundaboutVPath();
    InitRoundaboutAcc();
}

void RoundaboutClass::InitRoundaboutData()
{
    data_ = std::make_shared<RoundaboutDataClass>();
}

void RoundaboutClass::InitRoundaboutGeometry()
{
    geometry_ = std::make_shared<RoundaboutGeometryClass>();
}

void RoundaboutClass::InitRoundaboutVPath()
{
    vpath_ = std::make_shared<RoundaboutVPathClass>();
}

void RoundaboutClass::InitRoundaboutAcc()
{
    acc_ = std::make_shared<RoundaboutAccClass>();
}

void RoundaboutClass::CopyDataTo(RoundaboutClass& dest) const
{
    // dest gets new parts before the copy, so afterwards it shares no part object with this
    // roundabout; settings and prompt are shared as pointers.
    dest.Initialize();
    data_->CopyDataTo(*dest.data_);
    geometry_->CopyDataTo(*dest.geometry_);
    vpath_->CopyDataTo(*dest.vpath_);
    acc_->CopyDataTo(*dest.acc_);
    dest.settings_ = settings_;
    dest.prompt_ = prompt_;
}

void RoundaboutClass::LoadDataFromFile(FileObject& file)
{
    // The roundabout data are read before settings are checked, so with null settings the data are
    // already loaded when the error is thrown.
    ProjectFile::LoadDataFromFile(file, *data_);
    SettingsClass& settings = RequireSettings(settings_);
    settings.AccidentSettings()->LoadDataFromFile(file);
    settings.ViewSettings()->LoadDataFromFile(file);
}

void RoundaboutClass::SaveDataToFile(FileObject& file)
{
    ProjectFile::SaveDataToFile(file, *data_);
    SettingsClass& settings = RequireSettings(settings_);
    settings.AccidentSettings()->SaveDataToFile(file);
    settings.ViewSettings()->SaveDataToFile(file);
    // The writers only fill the file object; this puts the keys on disk.
    file.Flush();
}

} // namespace tolve
