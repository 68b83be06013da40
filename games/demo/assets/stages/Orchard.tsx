<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="Orchard" tilewidth="16" tileheight="16" tilecount="383" columns="16">
 <image source="Orchard-tiles.png" width="256" height="384"/>
</tileset>
