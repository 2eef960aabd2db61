/*
 * Passes the process arguments to giris and ends with status 0 if it returns.
 */
#include "main/giris.hpp"

int main(int argc, char** argv) {
  lk::giris(argc, argv);
  return 0;
}
