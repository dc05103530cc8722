#include "data/datastore.h"

int main() { return 0; }
