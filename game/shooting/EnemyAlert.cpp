#include "game/shooting/EnemyAlert.h"
