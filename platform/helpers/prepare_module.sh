#!/bin/sh
# Stand-in kernel module preparation: "builds" the product's two modules for the running kernel by
# placing their files in the kernel's module directory.
release=$(uname -r)
dir="/lib/modules/$release/misc"
echo "Building kernel modules for $release ..."
mkdir -p "$dir" || exit 1
for module in trovex_oas.ko redirfs.ko; do
  echo "stand-in module $module for $release" > "$dir/$module" || exit 1
  echo "$dir/$module built"
done
exit 0
