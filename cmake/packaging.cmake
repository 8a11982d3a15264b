# Installation and packages: filled in by the distribution work.
