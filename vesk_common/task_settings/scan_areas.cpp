// Default scan areas and random identifier texts.
#include "vesk_common/task_settings/scan_areas.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_io.hpp>

#include "quon/encoding/conversions.h"
#include "vesk_common/layout/product_layout.h"

namespace vesk::settings {

// Every area starts as the whole-tree area built here, and the other three functions overwrite
// only the fields that differ. Each area therefore carries the mask "*" and AreaValue 0, and a
// change here reaches all of them. The random text stands apart and shares no state with the
// areas.
ScanArea MakeAllObjectsArea() {
  ScanArea area;
  area.AreaDescription = u"All objects";
  area.UseScanArea = true;
  area.AreaPath = "/";
  area.AreaMask.push_back(Text8("*"));
  area.AreaValue = 0;
  return area;
}

ScanArea MakeProductObjectsArea() {
  ScanArea area = MakeAllObjectsArea();
  area.AreaPath = layout::kInstallDirectory;
  area.AreaDescription = u"Quillmark internal objects";
  area.UseScanArea = true;
  return area;
}

ScanArea MakeExecutablesArea() {
  ScanArea area = MakeAllObjectsArea();
  area.AreaPath = "/usr/bin";
  return area;
}

ScanArea MakeAllSharedFoldersArea() {
  ScanArea area = MakeAllObjectsArea();
  area.AreaDescription = u"All shared folders";
  area.UseScanArea = true;
  area.AreaPath = "AllShared";
  return area;
}

// The text is plain ASCII, so its 36 bytes become 36 UTF-16 units.
quon::types::string16_t MakeRandomIdText() {
  boost::uuids::random_generator generator;
  return quon::ConvertUtf8ToUtf16(boost::uuids::to_string(generator()));
}

}  // namespace vesk::settings
