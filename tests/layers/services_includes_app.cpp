// Must not compile: the services layer sits below the app layer.
#include "engine/app/SceneLoader.h"
