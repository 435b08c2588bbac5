// Umbrella header of the host stand-in, as plug-in sources include it.
#pragma once

#include "maxtypes.h"
#include "animtbl.h"
#include "iparamb2.h"
#include "imtl.h"
#include "inode.h"
#include "maxapi.h"
#include "units.h"
#include "maxscript.h"
#include "bitmaptex.h"
#include "texoutput.h"
#include "icurvctl.h"
#include "ifileresolutionmanager.h"
#include "maxheap.h"
#include "plugapi.h"
#include "utilapi.h"
