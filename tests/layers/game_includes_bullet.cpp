// Must not compile: only the physics layer's own files see Bullet.
#include <btBulletDynamicsCommon.h>
